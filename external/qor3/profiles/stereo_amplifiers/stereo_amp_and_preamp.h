#pragma once
// The stereo preamplifier and the stereo integrated amplifier: one command set, one DSP and one
// set of capabilities; the models differ only in their code, display name and firmware product
// id. One object per model, built on first use of models() and never changed afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/speaker_combination_capabilities.h"
#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"

namespace qor {

class stereo_amp_and_preamp : public base_target_profile {
public:
    stereo_amp_and_preamp(std::unique_ptr<qor::firmware_manager> firmware, std::string name,
                          std::string friendly_name);

    // The preamplifier, then the integrated amplifier.
    static std::vector<target_profile const*> const& models();
    static stereo_amp_and_preamp const& stereo_preamp();
    static stereo_amp_and_preamp const& stereo_integrated_amp();
    // The crossover candidates the measurement context offers for every profile and group.
    static speaker_combination_capabilities const& combination_settings();

    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const override;
    nlohmann::json measurement_context_to_json(measurement_context const& context) const override;
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override;
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override;
    generator chirp_commands(measurement_context const& context, speaker const* spkr,
                             bool distance_check) const override;
    // Switching on is part of taking the device for a measurement.
    generator power_on_commands() const override { return nullptr; }
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool enter, bool measurement,
                                         measurement_context const* context) const override;
    generator upload_commands(std::string correction_name, measurement_context const* context,
                              upload_arguments const& results) const override;
    generator erase_commands() const override;
    // A new sweep-level manager on each call, owned by the caller.
    std::unique_ptr<auto_level_manager> get_auto_level_manager(measurement_context const& context) const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;
    generator get_poke_commands() const override;
    auto_phase_manager const* lookup_auto_phase_manager() const override;

    target_capabilities caps;
};

}  // namespace qor
