#pragma once
// How a current-family device takes its sweep level: "Z1QORCLO", which model types 0 to 4 read
// 31.5 dB below the application's level and never lower than -18.5 dB on that scale.

#include <memory>

#include "device/auto_managers.h"
#include "profiles/current_receivers/vhk_gn4_model_type.h"

namespace qor::gn4_priv {

class vhk_gn4_auto_level_manager : public auto_level_manager {
public:
    explicit vhk_gn4_auto_level_manager(gn4_model_type type) : type(type) {}

    std::unique_ptr<command_generator> chirp_level_commands(double const& level) const override;
    // Model types 0 to 4 first raise a level below -18.5 dB to -18.5.
    std::unique_ptr<command_generator> set_chirp_level(double& level) const override;
    // The device's level as the application counts it: -6 dB for a reading above -10, else
    // the reading less 31.5 dB.
    std::unique_ptr<command_generator> chirp_level_check(double& level) const override;

    static constexpr double lowest_level = -18.5;
    static constexpr double device_scale_offset = 31.5;

    gn4_model_type type;
};

}  // namespace qor::gn4_priv
