#pragma once
// An open capture of one microphone into a sink: it records from its creation to its
// destruction.

#include <memory>
#include <string>

#include "pals/common/audio/audio_stream.h"
#include "pals/common/audio/microphone_handle.h"

namespace qor::mini_pals::acap {

class capture {
public:
    virtual ~capture() = default;
    capture(const capture&) = delete;
    capture& operator=(const capture&) = delete;

    // "<vid>_<pid>_<os>" in lower-case hexadecimal: the key of the built-in corrections.
    virtual std::string id() const = 0;
    virtual std::string calibration_file_path() const { return handle_->calibration_file_path; }
    virtual std::string calibration_file_name() const { return handle_->calibration_file_name; }

    // Starts the handle's recorder on its device at `sample_rate` Hz into `sink`. The last
    // argument is accepted for the callers' sake and not used. Raises audio_capture_exception.
    static std::unique_ptr<capture> prepare(std::shared_ptr<qor::microphone_handle> handle,
                                            audio_stream* sink, unsigned long sample_rate, double);

protected:
    capture(std::shared_ptr<qor::microphone_handle> handle, audio_stream* sink)
        : handle_(std::move(handle)), sink_(sink) {}

    std::shared_ptr<qor::microphone_handle> handle_;
    audio_stream* sink_;
};

}  // namespace qor::mini_pals::acap
