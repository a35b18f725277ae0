/*
 * Converts a calibration summary to and from a JSON object, through functions that the JSON
 * library finds by argument type.
 */
#include "file_management/calibration_meta_data.h"

#include <nlohmann/json.hpp>

namespace qor {

void to_json(nlohmann::json& j, const calibration_meta_data& m) {
    nlohmann::json out = nlohmann::json::object();
    out["name"] = m.name;
    out["sensitivity"] = m.sensitivity;
    out["signal_noise_ratio"] = m.signal_noise_ratio;
    j = std::move(out);
}

void from_json(const nlohmann::json& j, calibration_meta_data& m) {
    calibration_meta_data read;
    read.name = j.at("name").get<std::string>();
    // An integer is accepted and converted; text or null throws type_error, and a missing key
    // out_of_range.
    read.sensitivity = j.at("sensitivity").get<double>();
    read.signal_noise_ratio = j.at("signal_noise_ratio").get<double>();
    m = std::move(read);
}

}  // namespace qor
