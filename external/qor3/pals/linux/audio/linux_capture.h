#pragma once
// An open capture on Linux: starts the handle's input unit when made, stops it when destroyed.

#include <memory>
#include <string>

#include "pals/common/audio/audio_recorder.h"
#include "pals/common/audio/capture.h"

namespace qor::mini_pals::acap {

class linux_capture : public capture {
public:
    // Raises audio_capture_exception when the capture cannot start.
    linux_capture(std::shared_ptr<qor::microphone_handle> handle, audio_stream* sink,
                  unsigned long sample_rate);
    ~linux_capture() override;

    std::string id() const override;

private:
    std::shared_ptr<audio_recorder> recorder_;
};

// "<vid>_<pid>_linux", lower-case hexadecimal without leading zeros.
std::string capture_id(uint32_t vendor_id, uint32_t product_id);

}  // namespace qor::mini_pals::acap
