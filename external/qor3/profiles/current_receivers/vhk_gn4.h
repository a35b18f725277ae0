#pragma once
// The current receiver and processor family: one class, one object per model variant, found
// through the profile registry by model code. Each object carries its model type, which selects
// everything that differs between the models, the capabilities built for that type, and its own
// automatic phase and firmware managers. The objects are built on first use of models() and
// never changed afterwards, so they may be read from any thread.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"
#include "logging/local_logger.h"
#include "profiles/current_receivers/vhk_gn4_managers.h"
#include "profiles/current_receivers/vhk_gn4_model_type.h"

namespace qor {

class vhk_gn4_base : public base_target_profile {
public:
    // Name and friendly name are both `name`.
    vhk_gn4_base(gn4_model_type type, Brand brand, std::string name);
    // A Selcourt development unit: the brand is Selcourt.
    vhk_gn4_base(gn4_model_type type, std::string name, std::string friendly_name);
    // The firmware manager goes first, then the phase manager, then the capabilities.
    ~vhk_gn4_base() override;

    // The family's nine models: the seven of the main line, then the two development units.
    static std::vector<target_profile const*> const& models();
    static std::vector<target_profile const*> main_line();
    static std::vector<target_profile const*> other_models();

    gn4_model_type get_model_type() const { return model_type; }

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
    // 136 names, each with its terminating NUL counted in its length.
    std::vector<std::string_view> property_names() const override;
    // The device settings by name (vhk_gn4_properties.cpp); a new object on every call, empty for
    // an unknown name.
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;
    std::unique_ptr<self_update_firmware_manager> make_self_update_firmware_manager() const override;
    auto_phase_manager const* lookup_auto_phase_manager() const override { return auto_phase.get(); }
    std::unique_ptr<auto_level_manager> get_auto_level_manager(measurement_context const& context) const override;
    // "poke": the query-only IDS.
    generator get_poke_commands() const override;

    gn4_model_type model_type;
    target_capabilities caps;
    std::unique_ptr<vhk_gn4_auto_phase_manager> auto_phase;
};

// What the model type allows, as the family's capability builder fills it.
target_capabilities capabilities_for(gn4_model_type type);

// The family's logger, "VHKgn4".
mini_pals::logging::LocalLogger const& vhk_gn4_logger();

}  // namespace qor
