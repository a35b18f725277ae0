#pragma once
// The firmware manager of the electrostatic speakers: one firmware file updates a single
// speaker, or both speakers of a pair in one run. The pair's update runs the main speaker's
// commands up to its last one (the start-up information that makes it reboot), then the
// partner's whole update behind "F1", then the main speaker's last command, so that the
// connection the partner is reached through stays up until the partner is done.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "device/base_firmware_manager.h"
#include "device/command_generator.h"
#include "device/firmware_manager.h"
#include "foundation/version.h"
#include "profiles/common/merged_command_generator.h"

namespace qor {

class sc_esl_synced_firmware_manager : public firmware_manager {
public:
    using merged_command_generator = qor::merged_command_generator;

    // The block lengths the two speakers take.
    static constexpr std::uint32_t main_block_length = 128;
    static constexpr std::uint32_t partner_block_length = 64;

    // `stem`: the firmware file stem; the file is "<stem> v<build>.upd" for both speakers.
    sc_esl_synced_firmware_manager(std::string_view stem, version_t build, std::uint32_t product_id, bool paired);

    // The set-up of every update: the QOR mode on the main speaker and, on a pair, the
    // partner, out of QOR mode again if the update fails; a plain update context.
    static base_firmware_manager::setup_function get_initial_setup(bool paired);

    update_check_result check_if_needs_update(property_value const& device_version) const override;
    bool check_if_successful(property_value const& device_version) const override;
    update_setup get_update_setup() const override;
    // A single speaker's update is the main manager's own generator; a pair's is merged.
    std::unique_ptr<command_generator> get_firmware_update_commands(
        std::string_view firmware_directory, property_value const& device_version,
        std::unique_ptr<firmware_update_context>& context) const override;
    std::unique_ptr<command_generator> get_firmware_update_commands_from_file(
        std::string_view file_path, property_value const& device_version, std::uint32_t& build_number,
        std::unique_ptr<firmware_update_context>& context) const override;
    bool offers_file_update() const override { return true; }
    bool has_minimum_version_check() const override { return false; }
    std::unique_ptr<command_generator> get_minimum_version_commands(bool& fulfilled) const override;

    bool paired;
    base_firmware_manager main;
    base_firmware_manager partner;
};

}  // namespace qor
