/*
 * Wraps two base firmware managers built from the same file name, build and product id; they
 * differ in block length and in the partner's command prefix. Version questions go to the main
 * manager alone. The command getters hand the main manager and, on a pair, the partner to
 * merged_update_commands, together with a lambda that asks a given manager for its commands. The
 * lambda captures the caller's context by reference, so both managers work on the same one.
 */
#include "profiles/electrostatic/sc_esl_synced_firmware_manager.h"

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/electrostatic/sc_esl_detail.h"

namespace qor {

namespace {

// No device reports this version, so an interrupted update always starts again from the erase.
constexpr std::string_view resume_version = "99.99.99";
constexpr std::uint32_t product_variant = 2;

// The parts are not zero-padded: stem "X" with build 1.2.3 gives "X v1.2.3.upd".
std::string file_name_of(std::string_view stem, version_t build) {
    return fmt::format("{} v{}.{}.{}.upd", stem, build.major, build.minor, build.patch);
}

}  // namespace

sc_esl_synced_firmware_manager::sc_esl_synced_firmware_manager(std::string_view stem, version_t build,
                                                               std::uint32_t product_id, bool paired)
    : paired(paired),
      main(parse_version(resume_version), file_name_of(stem, build), build, product_variant, product_id,
           main_block_length, get_initial_setup(paired), base_firmware_manager_args{}),
      partner(std::string(sc_esl::partner_prefix), parse_version(resume_version), file_name_of(stem, build), build,
              product_variant, product_id, partner_block_length, get_initial_setup(paired),
              base_firmware_manager_args{}) {}

// The returned function holds its own copy of the flag, so it does not depend on the manager's
// lifetime. Each call builds new generators, because an update_setup takes ownership of its two.
base_firmware_manager::setup_function sc_esl_synced_firmware_manager::get_initial_setup(bool paired) {
    return [paired] {
        const auto qor_mode = [paired](bool enter) {
            auto g = std::make_unique<basic_command_generator>();
            // The empty prefix addresses the main speaker, which comes first both on entering and
            // on leaving.
            g->emplace(sc_esl_detail::qor_mode_command("", enter));
            if (paired) {
                g->emplace(sc_esl_detail::qor_mode_command(sc_esl::partner_prefix, enter));
            }
            return g;
        };
        // An update that does not complete takes the speakers out of QOR mode again.
        return update_setup{qor_mode(true), qor_mode(false), std::make_unique<base_firmware_update_context>()};
    };
}

// Main can answer for both: the partner carries the same build, resume version and product id.
update_check_result sc_esl_synced_firmware_manager::check_if_needs_update(property_value const& device_version) const {
    return main.check_if_needs_update(device_version);
}

bool sc_esl_synced_firmware_manager::check_if_successful(property_value const& device_version) const {
    return main.check_if_successful(device_version);
}

firmware_manager::update_setup sc_esl_synced_firmware_manager::get_update_setup() const {
    // Reads the flag as it is now, while main and partner keep the set-up made from its value at
    // construction; changing it later would make them disagree.
    return get_initial_setup(paired)();
}

std::unique_ptr<command_generator> sc_esl_synced_firmware_manager::get_firmware_update_commands(
    std::string_view firmware_directory, property_value const& device_version,
    std::unique_ptr<firmware_update_context>& context) const {
    // A null partner marks a single speaker.
    return merged_update_commands(main, paired ? &partner : nullptr, [&](base_firmware_manager const& m) {
        return m.get_firmware_update_commands(firmware_directory, device_version, context);
    });
}

std::unique_ptr<command_generator> sc_esl_synced_firmware_manager::get_firmware_update_commands_from_file(
    std::string_view file_path, property_value const& device_version, std::uint32_t& build_number,
    std::unique_ptr<firmware_update_context>& context) const {
    return merged_update_commands(main, paired ? &partner : nullptr, [&](base_firmware_manager const& m) {
        return m.get_firmware_update_commands_from_file(file_path, device_version, build_number, context);
    });
}

std::unique_ptr<command_generator> sc_esl_synced_firmware_manager::get_minimum_version_commands(bool& fulfilled) const {
    // Agrees with has_minimum_version_check() returning false: there is no generator to run, so a
    // caller must expect null.
    fulfilled = false;
    return nullptr;
}

}  // namespace qor
