#pragma once
// The wireless speakers and amplifiers of both brands: a left and a right speaker with an
// optional subwoofer, and one single-speaker model whose only channel is its own woofer. Every
// operation branches on `single_speaker`. One object per model, built on first use of models()
// and never changed afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/speaker_combination_capabilities.h"
#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"

namespace qor {

class ZuvBase : public base_target_profile {
public:
    ZuvBase(bool single_speaker, std::unique_ptr<qor::firmware_manager> firmware, Brand brand, std::string name,
            std::string friendly_name);
    // A multi-speaker model of the first brand, named `name` both ways.
    ZuvBase(std::unique_ptr<qor::firmware_manager> firmware, std::string name);

    // The family's eight models: five of the first brand (one single-speaker), three of the second.
    static std::vector<target_profile const*> const& models();
    // The crossover candidates the measurement context offers for every speaker group.
    static speaker_combination_capabilities const& multi_speaker_settings();
    static speaker_combination_capabilities const& single_speaker_settings();

    // The single-speaker model's woofer answers to the subwoofer's name.
    qor::speaker const* speaker_from(std::string_view name) const override;
    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const override;
    nlohmann::json measurement_context_to_json(measurement_context const& context) const override;
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override;
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override;
    generator chirp_commands(measurement_context const& context, speaker const* spkr,
                             bool distance_check) const override;
    generator calibrate() const override { return nullptr; }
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
    bool single_speaker;
};

}  // namespace qor
