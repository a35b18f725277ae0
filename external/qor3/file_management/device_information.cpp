/*
 * Converts a device's identity to and from a JSON object with four text members.
 */
#include "file_management/device_information.h"

#include <nlohmann/json.hpp>

namespace qor {

// Whatever `j` held before is replaced as a whole, not merged.
void to_json(nlohmann::json& j, const device_information& info) {
    nlohmann::json out = nlohmann::json::object();
    out["friendly_name"] = info.friendly_name;
    out["model_name"] = info.model_name;
    out["brand_name"] = info.brand_name;
    out["serial_number"] = info.serial_number;
    j = std::move(out);
}

// A missing member or one that is not a text throws a nlohmann::json exception.
void from_json(const nlohmann::json& j, device_information& info) {
    device_information read;
    read.friendly_name = j.at("friendly_name").get<std::string>();
    read.model_name = j.at("model_name").get<std::string>();
    read.brand_name = j.at("brand_name").get<std::string>();
    read.serial_number = j.at("serial_number").get<std::string>();
    info = std::move(read);
}

}  // namespace qor
