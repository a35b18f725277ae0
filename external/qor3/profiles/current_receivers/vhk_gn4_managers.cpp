#include "profiles/current_receivers/vhk_gn4_managers.h"

#include <variant>

#include "foundation/version.h"

namespace qor {

update_check_result vhk_gn4_firmware_manager::check_if_needs_update(property_value const& device_version) const {
    // The device updates itself from the network; the application never has a file for it.
    static_cast<void>(std::get<version_t>(device_version));
    return {};
}

bool vhk_gn4_firmware_manager::check_if_successful(property_value const& device_version) const {
    static_cast<void>(std::get<version_t>(device_version));
    return true;
}

firmware_manager::update_setup vhk_gn4_firmware_manager::get_update_setup() const { return {}; }

std::unique_ptr<command_generator> vhk_gn4_firmware_manager::get_firmware_update_commands(
    std::string_view, property_value const&, std::unique_ptr<firmware_update_context>&) const {
    return nullptr;
}

std::unique_ptr<command_generator> vhk_gn4_firmware_manager::get_firmware_update_commands_from_file(
    std::string_view, property_value const&, std::uint32_t&, std::unique_ptr<firmware_update_context>&) const {
    return nullptr;
}

std::unique_ptr<command_generator> vhk_gn4_firmware_manager::get_minimum_version_commands(bool&) const {
    return nullptr;
}

}  // namespace qor
