#pragma once
// Who a device is: its own name, its model's code name, its brand and its serial number.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qor {

struct device_information {
    std::string friendly_name;
    std::string model_name;
    std::string brand_name;
    std::string serial_number;

    bool operator==(const device_information&) const = default;
};

// {"brand_name", "friendly_name", "model_name", "serial_number"}, all texts.
void to_json(nlohmann::json& j, const device_information& info);
// All four members are required and must be texts; `info` is only assigned when all were read.
void from_json(const nlohmann::json& j, device_information& info);

}  // namespace qor
