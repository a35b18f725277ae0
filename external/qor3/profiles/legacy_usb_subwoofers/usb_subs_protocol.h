#pragma once
// The single-letter protocol of the older USB subwoofers. These devices accept a command with an
// empty line and refuse it with a line that begins with "!"; whether the command really took is
// asked of the connection afterwards, through the transport directives that the legacy USB
// decorator (pals/common/usb/old_ozb_subs_connection.h) understands. The three command kinds
// below judge replies by those rules; the builders assemble the sequences the family sends.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/command.h"

namespace qor {

// A model's coefficient memory: the image size and the values of the "h", "s" and "a"
// commands (a_value is twice what "a" carries).
struct usb_subs_memory_map {
    std::uint32_t image_length;
    std::uint32_t h_value;
    std::uint32_t s_value;
    std::uint32_t a_value;
};

namespace usb_subs_detail {

inline constexpr std::chrono::milliseconds reply_wait{5000};

// The decorator's directives, sent as getters.
inline constexpr std::string_view get_echo = "<GET>";
inline constexpr std::string_view get_echo_ignoring_failure = "<GET_IGNORE_FAILURE>";
inline constexpr std::string_view get_echo_after_drain = "<GET_IGNORE_FAILURE_BUT_READ_500ms>";

// Sends `text`, accepted by an empty line; then the directive, whose echo (the text without
// its ";") completes it. Any other reply to the directive, "!" included, fails it.
class CommandHelper : public command {
public:
    CommandHelper(std::string text, std::string directive, std::string description);

    command_request setter() override;
    command_request getter() override;
    VSR verify_setter(std::string_view reply) override;
    VGR verify_getter(std::string_view reply) override;
    std::string_view result_value() override { return {}; }
    std::string_view description() override { return description_; }

    std::string text;
    std::string directive;
    std::string description_;
    // Slept after the echo; every command of the family keeps 0.
    std::int64_t pause_ms = 0;
};

// Sends `text`, then the device query; only `expected` completes it, any other answer makes
// the engine send the whole command again.
class expected_result_command_helper : public command {
public:
    expected_result_command_helper(std::string text, std::string query, std::string expected,
                                   std::string description);

    command_request setter() override;
    command_request getter() override;
    VSR verify_setter(std::string_view reply) override;
    VGR verify_getter(std::string_view reply) override;
    std::string_view result_value() override { return {}; }
    std::string_view description() override { return description_; }

    std::string text;
    std::string query;
    std::string expected;
    std::string description_;
};

// Asks "V2;" which firmware runs. `skip_reply` completes it and makes the generator leave out
// the command that follows; `continue_reply` completes it; anything else is not its answer.
// It must be appended to `generator`, which outlives it.
class verify_and_skip_next_if_not_equal : public command {
public:
    verify_and_skip_next_if_not_equal(basic_pcommand_generator* generator, std::string skip_reply,
                                      std::string continue_reply, std::string description);

    command_request setter() override;
    command_request getter() override;
    VSR verify_setter(std::string_view reply) override;
    VGR verify_getter(std::string_view reply) override;
    std::string_view result_value() override { return {}; }
    std::string_view description() override { return description_; }

    basic_pcommand_generator* generator;
    std::string text;
    std::string query = "V2;";
    std::string skip_reply;
    std::string continue_reply;
    std::string description_;
};

enum class state_step {
    after_upload,
    leave_measurement,
    after_erase,
    mute,
    start_sweep,
    start_sweep_with_eq,
};

void append_state_step(basic_pcommand_generator& generator, state_step step);
// Identity check, "B;" unless the device already runs normally, then the step.
void append_normal_operation(basic_pcommand_generator& generator, std::string const& normal_mode_id,
                             std::string const& programming_mode_id, state_step step);
// Identity check and "b;", twice: the second "b;" only reaches a device still in normal operation.
void append_programming_mode(basic_pcommand_generator& generator, std::string const& programming_mode_id,
                             std::string const& normal_mode_id);
// The h, s and a values, then "M;" for every map but the 512-byte one with a value 0.
void append_memory_setup(basic_pcommand_generator& generator, usb_subs_memory_map const& map);
// Announces the block: half the image length, accepted by the decorator's own empty line.
std::unique_ptr<command> make_word_count_command(std::uint32_t image_length);
// The whole image and its check value in one raw block.
std::unique_ptr<command> make_block_command(std::vector<std::uint8_t> const& image);

}  // namespace usb_subs_detail

}  // namespace qor
