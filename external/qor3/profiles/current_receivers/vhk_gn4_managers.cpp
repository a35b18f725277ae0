#include "profiles/current_receivers/vhk_gn4_managers.h"

#include "device/basic_command_generator.h"
#include "profiles/current_receivers/vhk_gn4_commands.h"

namespace qor {

// The network module updates itself (self_update_firmware_manager_kerv); the application never
// has a file for these models, so no file update is needed or succeeds.
update_check_result vhk_gn4_firmware_manager::check_if_needs_update(property_value const&) const { return {}; }

bool vhk_gn4_firmware_manager::check_if_successful(property_value const&) const { return false; }

firmware_manager::update_setup vhk_gn4_firmware_manager::get_update_setup() const { return {}; }

std::unique_ptr<command_generator> vhk_gn4_firmware_manager::get_firmware_update_commands(
    std::string_view, property_value const&, std::unique_ptr<firmware_update_context>&) const {
    return nullptr;
}

std::unique_ptr<command_generator> vhk_gn4_firmware_manager::get_firmware_update_commands_from_file(
    std::string_view, property_value const&, std::uint32_t&, std::unique_ptr<firmware_update_context>&) const {
    return nullptr;
}

bool vhk_gn4_firmware_manager::has_minimum_version_check() const { return true; }

std::unique_ptr<command_generator> vhk_gn4_firmware_manager::get_minimum_version_commands(bool& fulfilled) const {
    auto g = std::make_unique<ref_command_generator>();
    // The compact receiver and the two-channel model have no host firmware to check.
    if (model_type == gn4_model_type::receiver_compact || model_type == gn4_model_type::two_channel) {
        fulfilled = true;
        return g;
    }
    fulfilled = false;
    g->commands.push_back(gn4_priv::host_version_check<gn4_priv::measurement_host_build>(&fulfilled));
    return g;
}

}  // namespace qor
