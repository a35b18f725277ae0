#pragma once
// The unit of the device protocol: a command produces its request texts and judges the reply
// lines the command engine hands it. Nothing here touches a connection.
//
// Protocol: a setter request is the code, the value and ";"; a query is the code and "?;";
// a reply line is the device's text without its terminator; a reply beginning with "!"
// reports a failure.

#include <chrono>
#include <cstdint>
#include <string_view>

namespace qor {

// Verdict on a reply to a setter.
enum class VSR : std::int32_t {
    rejected = 0,
    unrelated = 1,  // not an answer to this command
    accepted = 2,
};

// Verdict on a reply to a query.
enum class VGR : std::int32_t {
    failed = 0,
    not_yet = 1,  // an answer, but the device does not yet hold the value that was set
    rerun = 2,    // run the whole command again from its setter
    unrelated = 3,
    done = 4,
};

// One half of a command as the engine sends it. `text` views into the command and stays
// valid while the command lives; an empty text means the half is not sent.
struct command_request {
    std::string_view text;
    std::chrono::milliseconds delay{0};
    bool expect_reply = false;
};

class command {
public:
    virtual ~command() = default;

    virtual command_request setter() = 0;
    virtual command_request getter() = 0;
    virtual VSR verify_setter(std::string_view reply) = 0;
    virtual VGR verify_getter(std::string_view reply) = 0;
    // The reply text after the code, from the last reply that answered the query.
    virtual std::string_view result_value() = 0;
    virtual std::string_view description() = 0;
    // The code whose value is a secret, empty for an ordinary command. Requests and replies
    // of a command with a sensitive code are logged with the value as "***" (see
    // pals/common/discovery_and_connection/sensitive_values.h).
    virtual std::string_view sensitive_code() const { return {}; }
};

}  // namespace qor
