#pragma once
// Which built-in table, level offset and upper frequency limit a microphone identifier selects.

#include <optional>
#include <string_view>

#include "dsp/calibration/builtin_response_tables.h"

namespace qor {

struct builtin_correction_rule {
    builtin_table table;
    double level_offset_db;
    double eq_high;

    friend bool operator==(const builtin_correction_rule&, const builtin_correction_rule&) = default;
};

// USB microphones are "<vid>_<pid>_<os>" (lower-case hexadecimal); "_linux" is read as "_mac".
// Phones and tablets name the device. Nothing when no rule matches.
std::optional<builtin_correction_rule> find_builtin_correction_rule(std::string_view microphone_id);

}  // namespace qor
