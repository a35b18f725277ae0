/*
 * Builds the command sequences sent to the device and judges its replies. Most commands work in
 * two halves: the setter sends the text and expects silence, then the getter fetches a reply that
 * is compared with the echo or an expected value. Mode changes pair an identity check with a
 * switching command, and the check moves the generator's cursor past the switch when the device is
 * already in the wanted mode. The remaining functions set up memory and format an image as
 * hexadecimal text for transfer.
 */
#include "profiles/legacy_usb_subwoofers/usb_subs_protocol.h"

#include <fmt/format.h>

#include <chrono>

#include "device/engine_clock.h"
#include "foundation/crc32.h"

namespace qor::usb_subs_detail {

namespace {

// One step of a state change: text goes out through the setter, and directive is what the getter
// then sends to collect the echo.
struct state_command {
    const char* text;
    std::string_view directive;
    const char* description;
};

// Leaving measurement takes two commands and their order matters: "t1;" must be echoed, then "t0;"
// returns to the same state that follows an upload. A value outside the enumeration yields an
// empty list, so nothing is appended.
std::vector<state_command> commands_of(state_step step) {
    switch (step) {
        case state_step::after_upload:
            return {{"t0;", get_echo, "Verifying state"}};
        case state_step::leave_measurement:
            // The device may refuse the second step when it never entered measurement.
            return {{"t1;", get_echo, "Verifying state (step 1)"},
                    {"t0;", get_echo_ignoring_failure, "Verifying state (step 2)"}};
        case state_step::after_erase:
            return {{"t1;", get_echo, "Verifying state"}};
        case state_step::mute:
            return {{"t4;", get_echo, "Muting"}};
        case state_step::start_sweep:
            return {{"t3;", get_echo, "Starting the QOR chirp"}};
        case state_step::start_sweep_with_eq:
            return {{"t2;", get_echo, "Starting the QOR chirp with EQ"}};
    }
    return {};
}

void append_identity_pair(basic_pcommand_generator& generator, std::string const& skip_reply,
                          std::string const& continue_reply, std::string text, std::string_view directive,
                          std::string description) {
    // The check must stand directly before the switching command, because a matching reply skips
    // exactly one command. It also keeps a plain pointer to the generator, which therefore has to
    // stay at the same address while its commands run.
    generator.append_command(std::make_unique<verify_and_skip_next_if_not_equal>(&generator, skip_reply,
                                                                                 continue_reply, "Checking connection"));
    generator.append_command(
        std::make_unique<CommandHelper>(std::move(text), std::string(directive), std::move(description)));
}

}  // namespace

CommandHelper::CommandHelper(std::string text, std::string directive, std::string description)
    : text(std::move(text)), directive(std::move(directive)), description_(std::move(description)) {}

command_request CommandHelper::setter() { return {text, reply_wait, true}; }
command_request CommandHelper::getter() { return {directive, reply_wait, true}; }

// Silence is the success case here; the echo is collected separately by the getter. Any text
// arriving at this point is classed as unrelated.
VSR CommandHelper::verify_setter(std::string_view reply) { return reply.empty() ? VSR::accepted : VSR::unrelated; }

VGR CommandHelper::verify_getter(std::string_view reply) {
    // The engine cuts the echo at its ";".
    if (text.size() != reply.size() + 1 || std::string_view(text).substr(0, reply.size()) != reply) {
        return VGR::failed;
    }
    // The pause comes only after a matching echo, giving the device time before the next command;
    // a failed echo is reported at once.
    if (pause_ms > 0) {
        engine_clock::sleep_on_running(std::chrono::milliseconds(pause_ms));
    }
    return VGR::done;
}

expected_result_command_helper::expected_result_command_helper(std::string text, std::string query,
                                                               std::string expected, std::string description)
    : text(std::move(text)), query(std::move(query)), expected(std::move(expected)),
      description_(std::move(description)) {}

command_request expected_result_command_helper::setter() { return {text, reply_wait, true}; }
command_request expected_result_command_helper::getter() { return {query, reply_wait, true}; }

VSR expected_result_command_helper::verify_setter(std::string_view reply) {
    return reply.empty() ? VSR::accepted : VSR::unrelated;
}

VGR expected_result_command_helper::verify_getter(std::string_view reply) {
    // The comparison is exact, including letter case. A different value asks for a rerun, where
    // CommandHelper reports a failure.
    return reply == expected ? VGR::done : VGR::rerun;
}

verify_and_skip_next_if_not_equal::verify_and_skip_next_if_not_equal(basic_pcommand_generator* generator,
                                                                     std::string skip_reply,
                                                                     std::string continue_reply,
                                                                     std::string description)
    : generator(generator), skip_reply(std::move(skip_reply)), continue_reply(std::move(continue_reply)),
      description_(std::move(description)) {}

command_request verify_and_skip_next_if_not_equal::setter() { return {text, reply_wait, true}; }
command_request verify_and_skip_next_if_not_equal::getter() { return {query, reply_wait, true}; }

// Turns down whatever the setter brings back, leaving the decision to the identity reply in
// verify_getter().
VSR verify_and_skip_next_if_not_equal::verify_setter(std::string_view) { return VSR::rejected; }

VGR verify_and_skip_next_if_not_equal::verify_getter(std::string_view reply) {
    if (reply == skip_reply) {
        // The cursor already names the command after this one.
        const std::size_t next = generator->current_pos();
        // The test makes sure a following command exists. With the check at index 0 of two
        // commands, next is 1 and the cursor moves to 2, the end of the list. If the check were
        // last, the cursor would stay where it is.
        if (generator->commands.size() >= next + 1) {
            generator->move_to_pos(next + 1);
        }
        return VGR::done;
    }
    // The continue reply leaves the cursor alone, so the switching command runs next. An identity
    // that is neither of the two is not accepted as an answer.
    return reply == continue_reply ? VGR::done : VGR::unrelated;
}

void append_state_step(basic_pcommand_generator& generator, state_step step) {
    for (auto const& c : commands_of(step)) {
        generator.append_command(std::make_unique<CommandHelper>(c.text, std::string(c.directive), c.description));
    }
}

void append_normal_operation(basic_pcommand_generator& generator, std::string const& normal_mode_id,
                             std::string const& programming_mode_id, state_step step) {
    // The normal identity is the skip reply here; append_programming_mode() passes the two the
    // other way round. Swapping them would switch devices that are already in the right mode and
    // skip those that are not.
    append_identity_pair(generator, normal_mode_id, programming_mode_id, "B;", get_echo_after_drain,
                         "Switching to normal operation");
    append_state_step(generator, step);
}

void append_programming_mode(basic_pcommand_generator& generator, std::string const& programming_mode_id,
                             std::string const& normal_mode_id) {
    // The pair is added twice so that a switch that did not take gets a second attempt. Starting
    // from normal operation, the first "b;" is sent, and the second check then sees the
    // programming identity and skips the other "b;". A device already in programming mode skips
    // both.
    for (int i = 0; i < 2; ++i) {
        append_identity_pair(generator, programming_mode_id, normal_mode_id, "b;", get_echo,
                             "Switching to programming mode");
    }
}

void append_memory_setup(basic_pcommand_generator& generator, usb_subs_memory_map const& map) {
    // Each value is written and read back as hexadecimal text, and the reply must match that text
    // exactly, so the letter case matters: an s_value of 30 expects "1e". An h_value of 112 sends
    // "h70;". The a_value is halved first, so 256 becomes "a80;".
    const std::string h = fmt::format("{:X}", map.h_value);
    const std::string s = fmt::format("{:x}", map.s_value);
    const std::string a = fmt::format("{:X}", map.a_value / 2);
    generator.append_command(std::make_unique<expected_result_command_helper>("h" + h + ";", "H;", h, ""));
    generator.append_command(std::make_unique<expected_result_command_helper>("s" + s + ";", "S;", s, ""));
    generator.append_command(std::make_unique<expected_result_command_helper>("a" + a + ";", "A;", a, ""));
    // "M;" is left out only when the image is 512 bytes long and a_value is 0; any other layout
    // needs it after the three values are set.
    if (map.image_length != 512 || map.a_value != 0) {
        generator.append_command(std::make_unique<CommandHelper>("M;", std::string(get_echo), ""));
    }
}

std::unique_ptr<command> make_word_count_command(std::uint32_t image_length) {
    // The count is in 16-bit words, not bytes: 512 bytes give "u100;" and 224 bytes give "u70;".
    return std::make_unique<CommandHelper>(fmt::format("<SEND_WITH_FAKE_RX_LF>u{:X};", image_length / 2), "", "");
}

std::unique_ptr<command> make_block_command(std::vector<std::uint8_t> const& image) {
    // This check covers the whole image, including the last four bytes where a correction image
    // already holds its own check value.
    const std::uint32_t check = crc32_uint8(image.data(), image.size());
    // The length field counts the image and the four check bytes, but not the closing semicolon. A
    // 512-byte image gives 516, written "0204".
    std::string text = fmt::format("<RAW_SEND>{:04X}", image.size() + 4);
    text.reserve(text.size() + 2 * (image.size() + 4) + 1);
    for (const std::uint8_t byte : image) {
        fmt::format_to(std::back_inserter(text), "{:02X}", byte);
    }
    // The check goes out low byte first, so 0x12345678 is written as "78563412".
    for (int shift = 0; shift < 32; shift += 8) {
        fmt::format_to(std::back_inserter(text), "{:02X}", (check >> shift) & 0xFFu);
    }
    text += ';';
    return std::make_unique<CommandHelper>(std::move(text), std::string(get_echo), "Sending block");
}

}  // namespace qor::usb_subs_detail
