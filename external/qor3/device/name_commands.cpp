/*
 * Builds device commands that store an upload time or a name. The current-time forms read the
 * clock and delegate to the forms that take a time, which format it as local text. Names and times
 * then pass through the filter of their variant before a shared helper builds the command, so the
 * description shows the filtered value, not the raw input.
 */
#include "device/name_commands.h"

#include <fmt/format.h>

#include "device/name_filters.h"

namespace qor {

namespace {

// Both patterns used here give 14 characters, well inside the buffer. localtime_r fills the
// caller's own struct, so no static result is shared between threads.
std::string local_time_text(std::time_t when, const char* pattern) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) {
        throw fmt::format_error("time_t value out of range");
    }
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, n);
}

basic_command time_command(std::string code, basic_command::validate_mode mode, std::string value) {
    // value is not moved: the description reads it too, and argument evaluation order is
    // unspecified, so a move could empty it first.
    return basic_command(mode, "Setting upload time to " + value, std::move(code), value);
}

basic_command name_command(std::string code, basic_command::validate_mode mode, std::string value) {
    return basic_command(mode, "Setting the QOR name to " + value, std::move(code), value);
}

}  // namespace

basic_command form_upload_time_command_at(std::string code, basic_command::validate_mode mode, std::time_t when) {
    return time_command(std::move(code), mode, filter_string_name(local_time_text(when, "%d/%m/%y %H:%M"), 16));
}

basic_command form_upload_time_command_v2_at(std::string code, basic_command::validate_mode mode, std::time_t when) {
    // The v2 filter drops colons, so the pattern uses a dot: 14.07 survives, while 14:07 would
    // become 1407.
    return time_command(std::move(code), mode, filter_string_name_v2(local_time_text(when, "%d/%m/%y %H.%M"), 16));
}

basic_command form_upload_time_command_v3_at(std::string code, basic_command::validate_mode mode, std::time_t when) {
    // The limit of 32 applies before hex encoding; the 14 characters of a time become 28 digits.
    return time_command(std::move(code), mode, filter_string_name_v3(local_time_text(when, "%d/%m/%y %H.%M"), 32));
}

basic_command form_upload_time_command(std::string code, basic_command::validate_mode mode) {
    return form_upload_time_command_at(std::move(code), mode, std::time(nullptr));
}

basic_command form_upload_time_command_v2(std::string code, basic_command::validate_mode mode) {
    return form_upload_time_command_v2_at(std::move(code), mode, std::time(nullptr));
}

basic_command form_upload_time_command_v3(std::string code, basic_command::validate_mode mode) {
    return form_upload_time_command_v3_at(std::move(code), mode, std::time(nullptr));
}

basic_command form_qor_name_command(std::string code, std::string name, basic_command::validate_mode mode) {
    return name_command(std::move(code), mode, filter_string_name(std::move(name), 16));
}

basic_command form_qor_name_command_v2(std::string code, std::string name, basic_command::validate_mode mode) {
    return name_command(std::move(code), mode, filter_string_name_v2(std::move(name), 16));
}

basic_command form_qor_name_command_v3(std::string code, std::string name, basic_command::validate_mode mode) {
    // The name "Den" goes out as 44656E, and a name of 32 bytes or more as 64 digits.
    return name_command(std::move(code), mode, filter_string_name_v3(std::move(name), 32));
}

}  // namespace qor
