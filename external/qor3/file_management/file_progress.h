#pragma once
// How far one speaker profile has got in the correction wizard. A larger value is further on;
// each value has a name, which is how documents store it.

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace qor {

enum class file_progress : std::int32_t {
    customizing_context = 0,
    measuring = 1,
    customizing_mappings = 2,
    customizing_enables = 3,
    customizing_levels = 4,
    customizing_targets = 5,
    calculate = 6,
    done = 7,
};

// The value's name; "customizing_context" for a value outside the eight stages.
std::string_view file_progress_name(file_progress progress);

void to_json(nlohmann::json& j, const file_progress& progress);
// A stage name (exact, case included) gives its stage; any other value is read as a whole
// number (numbers truncated and held to 32 bits, booleans 0 or 1), else the library's type
// error 302 "type must be number, but is ...".
void from_json(const nlohmann::json& j, file_progress& progress);

}  // namespace qor
