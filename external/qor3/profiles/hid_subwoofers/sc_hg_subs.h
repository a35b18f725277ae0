#pragma once
// The HID subwoofers: reached through the HID connection, which turns a text of hexadecimal
// digits into one output report. Each command is one report, a command byte written twice and
// its data; the device plays its own tone sweep and takes 8 biquads at 48 kHz, one report each
// with an additive check. No measurement-mode commands, no firmware manager, only values the
// program holds. One object per model, built on first use of models() and never changed.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"

namespace qor {

class sc_hg_subs : public base_target_profile {
public:
    sc_hg_subs(std::string name, std::string friendly_name);

    // The family's 2 models, in the family's order.
    static std::vector<target_profile const*> const& models();

    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const override;
    nlohmann::json measurement_context_to_json(measurement_context const& context) const override;
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override;
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override;
    generator chirp_commands(measurement_context const& context, speaker const* spkr,
                             bool distance_check) const override;
    generator power_on_commands() const override { return nullptr; }
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool enter, bool measurement,
                                         measurement_context const* context) const override;
    generator upload_commands(std::string correction_name, measurement_context const* context,
                              upload_arguments const& results) const override;
    generator erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

    target_capabilities caps;
};

}  // namespace qor
