/*
 * Turns a microphone identifier into the table, level offset and upper frequency limit of its
 * built-in correction. The lookup works on its own copy of the identifier: it maps a Linux suffix
 * to the Mac one, then looks for an exact entry, and only after that falls back on the word
 * "external". An exact entry therefore wins over the fallback. An identifier that matches neither
 * gives nullopt, which leaves the error to the caller.
 */
#include "dsp/calibration/builtin_correction_rules.h"

#include <string>

namespace qor {

namespace {

struct exact_rule {
    std::string_view id;
    builtin_correction_rule rule;
};

constexpr double full_band = 20000.0;
// Upper limit in Hz for the internal microphones; the external fallback uses full_band even on the
// same devices.
constexpr double phone_band = 2000.0;
constexpr double phone_offset = -94.1;

constexpr exact_rule exact_rules[] = {
    {"1b35_1005_android", {builtin_table::A, -128.5, full_band}},
    {"1b35_1006_android", {builtin_table::A, -128.5, full_band}},
    {"1b35_100f_android", {builtin_table::B, -53.4, full_band}},
    {"1b35_1019_android", {builtin_table::B, -53.4, full_band}},
    {"1b35_1005_windows", {builtin_table::A, -160.0, full_band}},
    {"1b35_1006_windows", {builtin_table::A, -160.0, full_band}},
    {"1b35_1005_mac", {builtin_table::A, -160.0, full_band}},
    {"1b35_1006_mac", {builtin_table::A, -160.0, full_band}},
    {"1b35_100f_windows", {builtin_table::B, -84.1, full_band}},
    {"1b35_100f_mac", {builtin_table::B, -84.1, full_band}},
    {"1b35_1019_windows", {builtin_table::U, -112.94, full_band}},
    {"1b35_1019_mac", {builtin_table::U, -112.94, full_band}},
    {"iPod Touch internal", {builtin_table::P0, phone_offset, phone_band}},
    {"iPhone 4S internal", {builtin_table::P1, phone_offset, phone_band}},
    {"iPhone 5 internal", {builtin_table::P2, phone_offset, phone_band}},
    {"iPhone 5S internal", {builtin_table::P2, phone_offset, phone_band}},
    {"iPhone 6 internal", {builtin_table::P3, phone_offset, phone_band}},
    {"iPhone 6S internal", {builtin_table::P4, phone_offset, phone_band}},
    {"iPhone 7 internal", {builtin_table::P4, phone_offset, phone_band}},
    {"iPhone 8 internal", {builtin_table::P4, phone_offset, phone_band}},
    {"iPhone 5C internal", {builtin_table::P4, phone_offset, phone_band}},
    {"iPhone 6S Plus internal", {builtin_table::P5, phone_offset, phone_band}},
    {"iPhone 7 Plus internal", {builtin_table::P5, phone_offset, phone_band}},
    {"iPhone 8 Plus internal", {builtin_table::P5, phone_offset, phone_band}},
    {"iPhone SE internal", {builtin_table::P6, phone_offset, phone_band}},
};

// A case-sensitive substring test, not a word match: "iPhone 5" is also found in "iPhone 5C
// external".
bool has(std::string_view id, std::string_view word) { return id.find(word) != std::string_view::npos; }

// External microphones of the older devices take the second external table.
bool uses_second_external_table(std::string_view id) {
    if (has(id, "iPod Touch") || has(id, "iPhone 4S") || has(id, "iPhone 5") || has(id, "iPhone 5S")) {
        return true;
    }
    if (!has(id, "iPad")) return false;
    if (has(id, "Air") && has(id, "1")) return true;
    if (has(id, "Mini") && (has(id, "1") || has(id, "2"))) return true;
    // An iPad known by its number alone: "iPad 3 external" gives true, while "iPad Air 2 external"
    // fails the Air test above and gives false here.
    return !has(id, "Mini") && !has(id, "Air") && (has(id, "2") || has(id, "3") || has(id, "4"));
}

}  // namespace

std::optional<builtin_correction_rule> find_builtin_correction_rule(std::string_view microphone_id) {
    std::string id(microphone_id);
    constexpr std::string_view linux_suffix = "_linux";
    // For example "1b35_1005_linux" becomes "1b35_1005_mac" and finds table A at -160.0 dB. The
    // strict size comparison leaves a bare "_linux" unchanged.
    if (id.size() > linux_suffix.size() && id.ends_with(linux_suffix)) {
        id.replace(id.size() - linux_suffix.size(), linux_suffix.size(), "_mac");
    }
    if (id.empty()) return std::nullopt;
    for (const auto& rule : exact_rules) {
        if (rule.id == id) return rule.rule;
    }
    // Reached only without an exact entry, so an unlisted "internal" identifier ends in nullopt.
    if (has(id, "external")) {
        return uses_second_external_table(id) ? builtin_correction_rule{builtin_table::E2, -78.0, full_band}
                                              : builtin_correction_rule{builtin_table::E1, -86.5, full_band};
    }
    return std::nullopt;
}

}  // namespace qor
