#pragma once
// The multi-zone amplifiers: one chassis with four or eight independent zones, each a stereo
// amplifier with left, right and an optional subwoofer output. Everything is measured and
// corrected per zone: the measured zone of the measurement context picks the zone, and the
// device codes carry its number (zone index + 1; 0 stands for the whole device in "Z0POW1" and
// "CTRL0"). One object per model, built on first use of models() and never changed afterwards.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/speaker_combination_capabilities.h"
#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"

namespace qor {

class rzm : public base_target_profile {
public:
    // z8: 0 for a four-zone model, 1 for an eight-zone one.
    rzm(Brand brand, std::string name, std::string friendly_name, std::int32_t z8);

    // The family's four models: two of each brand, four zones before eight.
    static std::vector<target_profile const*> const& models();
    // The crossover candidates the measurement context offers for every speaker group.
    static speaker_combination_capabilities const& combination_settings();

    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const override;
    nlohmann::json measurement_context_to_json(measurement_context const& context) const override;
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override;
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override;
    generator chirp_commands(measurement_context const& context, speaker const* spkr,
                             bool distance_check) const override;
    // Powering on is part of taking exclusive control.
    generator power_on_commands() const override { return nullptr; }
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool enter, bool measurement,
                                         measurement_context const* context) const override;
    // The correction of the measured zone; the erase wipes every zone.
    generator upload_commands(std::string correction_name, measurement_context const* context,
                              upload_arguments const& results) const override;
    generator erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;
    generator get_poke_commands() const override;
    auto_phase_manager const* lookup_auto_phase_manager() const override;
    std::unique_ptr<auto_level_manager> get_auto_level_manager(measurement_context const& context) const override;

    std::size_t zone_count() const { return z8 != 0 ? 8 : 4; }

    target_capabilities caps;
    std::int32_t z8;
};

}  // namespace qor
