#pragma once
// The ordinary command: a code, its setter and getter texts, and the reply rules every device
// family relies on. Commands are values: copying copies all fields.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/command.h"

namespace qor {

// Selects the set-only constructor: the code is the whole request (the ";" is added).
struct set_only_tag {};
inline constexpr set_only_tag set_only{};

class basic_command : public command {
public:
    // Which halves expect a reply.
    enum class validate_mode : std::int32_t {
        both = 0,
        getter_only = 1,
        setter_only = 2,
        none = 3,
    };

    // (reply, setter text) -> whether the reply shows the value was taken.
    using comparator_t = bool (*)(std::string_view reply, std::string_view setter_text);

    static constexpr std::chrono::milliseconds default_delay{5000};

    // Full form: setter "<code><value>;", getter "<code>?;", the given comparator.
    basic_command(validate_mode mode, std::string description, std::string code, std::string_view value,
                  comparator_t comparator, std::chrono::milliseconds delay = default_delay);
    // Plain form: as the full form with default_comparator.
    basic_command(validate_mode mode, std::string description, std::string code, std::string_view value,
                  std::chrono::milliseconds delay = default_delay);
    // Query-only form: no setter, getter "<code>?;".
    basic_command(validate_mode mode, std::string description, std::string code);
    // Set-only form: setter "<code>;", no getter; `value` is not used (callers pass the whole
    // request as the code).
    basic_command(validate_mode mode, std::string description, std::string code, std::string_view value,
                  set_only_tag);

    command_request setter() override;
    command_request getter() override;
    VSR verify_setter(std::string_view reply) override;
    VGR verify_getter(std::string_view reply) override;
    std::string_view result_value() override { return result_text; }
    std::string_view description() override { return desc; }
    std::string_view sensitive_code() const override { return secret_code; }

    void set_delay(std::chrono::milliseconds d) { delay = d; }
    // Marks the command as carrying a secret under `code_of_secret` (this command's code
    // when empty; set-only commands built from a code and a value pass the bare code).
    void mark_sensitive(std::string_view code_of_secret = {});

    // True when the setter text equals the reply followed by ";".
    static bool default_comparator(std::string_view reply, std::string_view setter_text);
    // True when the reply is non-empty, does not end with "?", and is a leading part of the
    // setter text.
    static bool always_matches_comparator(std::string_view reply, std::string_view setter_text);
    // When the reply begins with the prefix, stores the rest in `output` and returns true.
    static bool try_get_result(std::string_view prefix, std::string_view reply, std::string& output);

    std::string code;
    std::string set_text;
    std::string get_text;
    std::string result_text;
    std::string desc;
    comparator_t comparator = &default_comparator;
    std::chrono::milliseconds delay = default_delay;
    validate_mode mode = validate_mode::both;
    std::string secret_code;
};

}  // namespace qor
