// The family's firmware manager: the shared block upload with the family's file and product
// numbers, and the host-firmware minimum that the connection checks before anything else.

#include <fmt/format.h>

#include <stdexcept>

#include "device/basic_command_generator.h"
#include "logging/outside_text.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor::lyd_amp_and_preamp {

namespace {

using mode = basic_command::validate_mode;

// No device reports a version this high, so an interrupted update is never resumed.
constexpr std::string_view resume_version = "999.999.999";
constexpr std::string_view carried_version = "1.8.30";
constexpr std::uint32_t product_variant = 2;
constexpr std::uint32_t firmware_block_length = 128;
constexpr std::chrono::milliseconds setup_timeout{15000};

class stereo_amp_and_preamp__firmware_manager : public base_firmware_manager {
public:
    using base_firmware_manager::base_firmware_manager;

    bool has_minimum_version_check() const override { return true; }

    std::unique_ptr<command_generator> get_minimum_version_commands(bool& fulfilled) const override {
        fulfilled = false;
        auto check = std::make_shared<host_version_check_command>(mode::both, "checking host fw minimum", "IDS",
                                                                  &fulfilled);
        return std::make_unique<ref_command_generator>(std::vector<std::shared_ptr<command>>{std::move(check)});
    }
};

}  // namespace

value_check stereo_amp_and_preamp_version_minimum::operator()(std::string_view text, version_t& out) const {
    try {
        out = parse_version(text);
    } catch (std::invalid_argument const&) {
        // The device's reply as it came, which may hold any byte.
        QOR_LOG_ERROR(LOG_LYD, "version check failed. invalid version version: {}, minimum: {}",
                      mini_pals::logging::outside_text(text), host_minimum);
        return value_check::rejected;
    }
    if (out < minimum) {
        QOR_LOG_ERROR(LOG_LYD, "version check failed. version: {} detected: {}, minimum: {}", text,
                      to_string(out), host_minimum);
        return value_check::not_passed;
    }
    return value_check::passed;
}

std::unique_ptr<firmware_manager> make_fw_manager(std::string const& model_code, std::uint32_t product_id) {
    const version_t carried = parse_version(carried_version);
    auto setup = [] {
        auto g = std::make_unique<basic_command_generator>();
        g->emplace_command(mode::both, "Powering on...", "Z1POW", "1", setup_timeout);
        g->emplace_command(mode::both, "Acquiring exclusive control...", "CTRL", "1", setup_timeout);
        // An update that does not complete gives the control back; the amplifier stays on.
        auto release = std::make_unique<basic_command_generator>();
        release->emplace_command(mode::both, "Releasing exclusive control...", "CTRL", "0");
        return firmware_manager::update_setup{std::move(g), std::move(release),
                                              std::make_unique<base_firmware_update_context>()};
    };
    return std::make_unique<stereo_amp_and_preamp__firmware_manager>(
        parse_version(resume_version), fmt::format("{} v{}.upd", model_code, to_string(carried)), carried,
        product_variant, product_id, firmware_block_length, std::move(setup), base_firmware_manager_args{});
}

}  // namespace qor::lyd_amp_and_preamp
