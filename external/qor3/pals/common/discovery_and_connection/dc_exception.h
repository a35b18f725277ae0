#pragma once
// The one failure type of every finder and connection: a message and the name of the failing
// operation ("connect", "sendBytes", "ntoh", ...).

#include <stdexcept>
#include <string>

namespace qor::mini_pals::discovery_and_connection {

class dc_exception : public std::runtime_error {
public:
    // `name` must outlive the exception; callers pass string literals.
    dc_exception(const std::string& message, const char* name)
        : std::runtime_error(message), name(name) {}

    const char* name;
};

// A dc_exception whose message is strerror(error_number).
dc_exception errno_exception(int error_number, const char* name);

}  // namespace qor::mini_pals::discovery_and_connection
