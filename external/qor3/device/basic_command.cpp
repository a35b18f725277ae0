/*
 * Builds the set and query texts of one text command and judges the device's replies to them. The
 * constructors decide which texts exist, and an empty set_text or get_text marks the missing form.
 * verify_setter sorts a reply into accepted, rejected or unrelated, while verify_getter also
 * stores the value after the code in result_text.
 */
#include "device/basic_command.h"

#include <vector>

#include "logging/local_logger.h"

namespace qor {

namespace {
[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_BC("BasicCommand");

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Rules 1 to 5 of a setter's reply.
bool accepts_as_echo(std::string_view reply, std::string_view code, std::string_view set_text) {
    if (reply.empty() || reply == code) {
        return true;
    }
    // Accepts an echo cut off at any point: for "VOL50;" the replies "VO" and "VOL50" both pass.
    // The empty test protects the size() - 1.
    if (!set_text.empty() && starts_with(set_text.substr(0, set_text.size() - 1), reply)) {
        return true;
    }
    // Without a set text any reply passes; otherwise the reply must begin with the whole text, ";"
    // included, and may go on after it.
    return set_text.empty() || starts_with(reply, set_text);
}

// Rule 6: a "!" followed by a text that these rules accept or reject (after one "!", or after
// the first two characters when at least three are there). Decided for every suffix from the
// back, so a long run of "!" costs polynomial work instead of exponential recursion.
bool rejects(std::string_view reply, std::string_view code, std::string_view set_text) {
    if (reply.empty() || reply[0] != '!') {
        return false;
    }
    const std::size_t n = reply.size();
    // decided[i]: the suffix starting at i is accepted or rejected.
    std::vector<char> decided(n + 2, 0);
    bool rejected = false;
    // Runs from the empty suffix at n down to 0, so both later entries are known when needed. The
    // empty suffix counts as accepted, which makes a lone "!" a rejection. For "VOL50;" the reply
    // "!VOL50" is rejected through decided[1] and "!1VOL50" through decided[2].
    for (std::size_t i = n + 1; i-- > 0;) {
        const std::string_view rest = reply.substr(i);
        rejected = !rest.empty() && rest[0] == '!' && (decided[i + 1] || (rest.size() >= 3 && decided[i + 2]));
        decided[i] = rejected || accepts_as_echo(rest, code, set_text);
    }
    return rejected;
}

}  // namespace

basic_command::basic_command(validate_mode mode, std::string description, std::string code, std::string_view value,
                             comparator_t comparator, std::chrono::milliseconds delay)
    : code(std::move(code)), desc(std::move(description)), comparator(comparator), delay(delay), mode(mode) {
    // Uses the member, because the parameter of the same name has already been moved from.
    set_text = this->code;
    set_text.append(value);
    set_text.push_back(';');
    get_text = this->code + "?;";
}

basic_command::basic_command(validate_mode mode, std::string description, std::string code, std::string_view value,
                             std::chrono::milliseconds delay)
    : basic_command(mode, std::move(description), std::move(code), value, &default_comparator, delay) {}

// Query only: set_text stays empty, so verify_getter takes any reply that starts with the code as
// done.
basic_command::basic_command(validate_mode mode, std::string description, std::string code)
    : code(std::move(code)), desc(std::move(description)), mode(mode) {
    get_text = this->code + "?;";
}

basic_command::basic_command(validate_mode mode, std::string description, std::string code, std::string_view,
                             set_only_tag)
    : code(std::move(code)), desc(std::move(description)), mode(mode) {
    set_text = this->code + ";";
}

command_request basic_command::setter() {
    return {set_text, delay, mode == validate_mode::both || mode == validate_mode::setter_only};
}

command_request basic_command::getter() {
    return {get_text, delay, mode == validate_mode::both || mode == validate_mode::getter_only};
}

void basic_command::mark_sensitive(std::string_view code_of_secret) {
    secret_code = code_of_secret.empty() ? code : std::string(code_of_secret);
}

VSR basic_command::verify_setter(std::string_view reply) {
    // Acceptance is tested first, so a reply that fits both sets of rules counts as accepted.
    if (accepts_as_echo(reply, code, set_text)) {
        return VSR::accepted;
    }
    if (rejects(reply, code, set_text)) {
        return VSR::rejected;
    }
    return VSR::unrelated;
}

VGR basic_command::verify_getter(std::string_view reply) {
    // A failed query comes back as "!", optionally one more character, then the code, with "?" at
    // the end: "!VOL?" or "!1VOL?" for the code "VOL".
    if (!reply.empty() && reply[0] == '!' && reply.back() == '?') {
        const bool after_one = reply.size() >= 1 + code.size() && reply.substr(1, code.size()) == code;
        const bool after_two = reply.size() >= 2 + code.size() && reply.substr(2, code.size()) == code;
        if (after_one || after_two) {
            return VGR::failed;
        }
    }
    const bool answers = starts_with(reply, code);
    // Stored before the comparison, so result_text holds the reported value even when the answer
    // is not_yet.
    if (answers) {
        result_text.assign(reply.substr(code.size()));
    }
    if (!set_text.empty()) {
        if (comparator(reply, set_text)) {
            return VGR::done;
        }
        return answers ? VGR::not_yet : VGR::unrelated;
    }
    return answers ? VGR::done : VGR::unrelated;
}

bool basic_command::default_comparator(std::string_view reply, std::string_view setter_text) {
    // True only when the reply is the set text without its final ";": "VOL50" matches "VOL50;",
    // while "VOL5" does not.
    return setter_text.size() == reply.size() + 1 && starts_with(setter_text, reply) && setter_text.back() == ';';
}

bool basic_command::always_matches_comparator(std::string_view reply, std::string_view setter_text) {
    // Looser than the default: any non-empty beginning of the set text matches, unless it ends in
    // "?".
    return !reply.empty() && reply.back() != '?' && reply.size() <= setter_text.size() &&
           starts_with(setter_text, reply);
}

bool basic_command::try_get_result(std::string_view prefix, std::string_view reply, std::string& output) {
    // On a mismatch output keeps its old value; a reply equal to the prefix succeeds with an empty
    // result.
    if (!starts_with(reply, prefix)) {
        return false;
    }
    output.assign(reply.substr(prefix.size()));
    return true;
}

}  // namespace qor
