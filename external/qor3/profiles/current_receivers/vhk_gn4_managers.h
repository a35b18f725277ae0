#pragma once
// The automatic phase manager and the firmware manager that each model of the current receiver
// family owns. They carry the model type. The phase manager's operations are in
// vhk_gn4_auto_phase_manager.cpp. The firmware manager offers no firmware file (the network
// module updates itself) and checks only the host firmware's minimum build.

#include <memory>
#include <vector>

#include "device/auto_phase_manager.h"
#include "device/firmware_manager.h"
#include "profiles/current_receivers/vhk_gn4_model_type.h"

namespace qor {

class vhk_gn4_auto_phase_manager : public auto_phase_manager {
public:
    explicit vhk_gn4_auto_phase_manager(gn4_model_type type) : model_type(type) {}

    std::vector<auto_phase::item> items(measurement_context const& context,
                                        auto_phase::customizations_map const& customizations) const override;
    std::unique_ptr<command_generator> step_commands(auto_phase::measurement const& m) const override;
    std::unique_ptr<command_generator> uploaded_check_commands(measurement_context const& context,
                                                               bool& uploaded) const override;

    gn4_model_type model_type;
};

class vhk_gn4_firmware_manager : public firmware_manager {
public:
    explicit vhk_gn4_firmware_manager(gn4_model_type type) : model_type(type) {}

    update_check_result check_if_needs_update(property_value const& device_version) const override;
    bool check_if_successful(property_value const& device_version) const override;
    update_setup get_update_setup() const override;
    std::unique_ptr<command_generator> get_firmware_update_commands(
        std::string_view firmware_directory, property_value const& device_version,
        std::unique_ptr<firmware_update_context>& context) const override;
    std::unique_ptr<command_generator> get_firmware_update_commands_from_file(
        std::string_view file_path, property_value const& device_version, std::uint32_t& build_number,
        std::unique_ptr<firmware_update_context>& context) const override;
    bool offers_file_update() const override { return false; }
    // The host firmware must be at least the build the measurement asks for.
    bool has_minimum_version_check() const override;
    std::unique_ptr<command_generator> get_minimum_version_commands(bool& fulfilled) const override;

    gn4_model_type model_type;
};

}  // namespace qor
