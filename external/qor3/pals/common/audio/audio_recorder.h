#pragma once
// The audio input unit a platform provides: it lists the supported measurement microphones and
// captures one of them, 16-bit mono, into a sink.

#include <vector>

#include "pals/common/audio/audio_stream.h"
#include "pals/common/audio/microphone_handle.h"

namespace qor::mini_pals::acap {

class audio_recorder {
public:
    virtual ~audio_recorder() = default;

    // Raises std::runtime_error when capture permission is not given.
    virtual std::vector<qor::microphone_handle_base> getMicrophoneHandlers() = 0;
    // Captures the handle's device into the sink; refreshes the handle's device_id. Raises
    // audio_capture_exception on every failure.
    virtual void start(audio_stream* sink, qor::microphone_handle_base& handle,
                       unsigned long sample_rate) = 0;
    // Stops capturing; never raises, and the sink is never called again once it returns.
    virtual void stop() noexcept = 0;
};

}  // namespace qor::mini_pals::acap
