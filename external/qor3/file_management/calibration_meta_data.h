#pragma once
// A short summary of a microphone calibration.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qor {

struct calibration_meta_data {
    std::string name;
    double sensitivity = 0.0;
    double signal_noise_ratio = 0.0;

    bool operator==(const calibration_meta_data&) const = default;
};

// {"name", "sensitivity", "signal_noise_ratio"}.
void to_json(nlohmann::json& j, const calibration_meta_data& m);
// All three required: a text and two numbers. `m` is only assigned when all were read.
void from_json(const nlohmann::json& j, calibration_meta_data& m);

}  // namespace qor
