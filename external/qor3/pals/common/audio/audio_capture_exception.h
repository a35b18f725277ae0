#pragma once
// A capture failure: the message plus the name of the operation that failed. Catchers log both.

#include <stdexcept>
#include <string>

namespace qor::mini_pals::acap {

class audio_capture_exception : public std::runtime_error {
public:
    audio_capture_exception(const std::string& message, const char* name)
        : std::runtime_error(message), name(name) {}

    const char* name;
};

}  // namespace qor::mini_pals::acap
