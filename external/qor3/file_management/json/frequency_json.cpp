/*
 * Reads single frequencies leniently, through the saturating number reader, and reads or writes
 * bands strictly as two doubles.
 */
#include "file_management/json/frequency_json.h"

#include <nlohmann/json.hpp>

#include "file_management/json/json_number.h"

namespace qor {

freq_t freq_from_json(const nlohmann::json& j) {
    if (j.is_object()) {
        // An object without this member falls through and is refused below as not a number.
        if (auto it = j.find("underlying_value"); it != j.end()) {
            return saturating_uint32(*it);
        }
    }
    return saturating_uint32(j);
}

void to_json(nlohmann::json& j, const frequency_range_t& range) {
    nlohmann::json out = nlohmann::json::object();
    out["first"] = range.first;
    out["second"] = range.second;
    j = std::move(out);
}

void from_json(const nlohmann::json& j, frequency_range_t& range) {
    // Filled aside, so a missing "second" leaves range untouched.
    frequency_range_t read;
    read.first = j.at("first").get<double>();
    read.second = j.at("second").get<double>();
    range = read;
}

}  // namespace qor
