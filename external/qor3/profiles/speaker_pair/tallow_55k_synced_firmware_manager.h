#pragma once
// The speaker pair's firmware manager: one speaker, or both speakers of a pair in one run
// through the connected (primary) one. Three ordinary managers differ only in the prefix of
// their codes (none, "l", "r"); before the update the prepare commands read whether the speaker
// is paired and which side it plays, and for a pair the two sides' updates are merged so that
// the primary speaker gets its finishing command last, after the partner's whole update has
// gone through it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "device/base_firmware_manager.h"
#include "device/firmware_manager.h"
#include "profiles/common/merged_command_generator.h"

namespace qor::tallow_55k_detail {

// What the prepare commands read from the connected speaker.
class t55k_firmware_update_context : public base_firmware_update_context {
public:
    bool pair = false;
    char primary_side = 'L';
};

class t55k_synced_firmware_manager : public firmware_manager {
public:
    using merged_command_generator = qor::merged_command_generator;

    // product_id: (USB vendor << 16) | USB product of the model.
    t55k_synced_firmware_manager(std::string_view model_name, std::uint32_t product_id);

    update_check_result check_if_needs_update(property_value const& device_version) const override;
    bool check_if_successful(property_value const& device_version) const override;
    // The prepare commands, the release of control if the update fails, and a new
    // t55k_firmware_update_context.
    update_setup get_update_setup() const override;
    std::unique_ptr<command_generator> get_firmware_update_commands(
        std::string_view firmware_directory, property_value const& device_version,
        std::unique_ptr<firmware_update_context>& context) const override;
    std::unique_ptr<command_generator> get_firmware_update_commands_from_file(
        std::string_view file_path, property_value const& device_version, std::uint32_t& build_number,
        std::unique_ptr<firmware_update_context>& context) const override;
    bool offers_file_update() const override { return true; }
    bool has_minimum_version_check() const override { return false; }
    std::unique_ptr<command_generator> get_minimum_version_commands(bool& fulfilled) const override;

    base_firmware_manager single;
    base_firmware_manager left;
    base_firmware_manager right;

private:
    template <class Build>
    std::unique_ptr<command_generator> for_sides(std::unique_ptr<firmware_update_context> const& context,
                                                 Build build) const;
};

}  // namespace qor::tallow_55k_detail
