#include "profiles/firmware_only/fw_only.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "device/basic_property_impl.h"
#include "foundation/version.h"
#include "profiles/common/property_names.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

// Taking control waits for the device to finish what it is doing.
constexpr std::chrono::milliseconds acquire_time_out{15000};
constexpr std::uint32_t product_variant = 2;
constexpr std::uint32_t block_length = 128;
// Carried and resume version alike: no device is ever older than what is carried, so no update
// is offered while connecting, and an interrupted update always resumes.
constexpr std::string_view carried = "0.0.0";

basic_command acquire_control() {
    return basic_command(mode::both, "Acquiring exclusive control...", "CTRL", "1", acquire_time_out);
}

basic_command release_control() { return basic_command(mode::both, "Releasing exclusive control...", "CTRL", "0"); }

std::unique_ptr<firmware_manager> make_fw_manager(std::string const& name, std::uint32_t product_id) {
    const version_t version = parse_version(carried);
    auto setup = [] {
        auto start = std::make_unique<basic_command_generator>();
        start->emplace(acquire_control());
        auto finish = std::make_unique<basic_command_generator>();
        finish->emplace(release_control());
        return firmware_manager::update_setup{std::move(start), std::move(finish),
                                              std::make_unique<base_firmware_update_context>()};
    };
    return std::make_unique<base_firmware_manager>(
        version, fmt::format("{} v{}.{}.{}.upd", name, version.major, version.minor, version.patch), version,
        product_variant, product_id, block_length, std::move(setup), base_firmware_manager_args{});
}

target_capabilities make_capabilities() {
    target_capabilities c;
    c.chirp = {0, 0, 0.0, 0.0, 0.0};
    c.level_mode = 0;
    c.trim_limit_db = 0.0;
    c.level_reserve_db = 0.0;
    c.reference_level_db = 0.0;
    c.level_steps_per_db = 0.0;
    c.min_eq_frequency = 0.0;
    c.max_eq_frequency = 0.0;
    c.biquads_per_channel = 0;
    c.supports_correction = false;
    c.supports_phase_filter = false;
    c.shows_phase_filter = false;
    c.measure_delays = false;
    c.max_profile_name_length = 8;
    return c;
}

}  // namespace

fw_only::fw_only(std::uint32_t product_id, Brand brand, std::string name, std::string friendly_name)
    : base_target_profile(make_fw_manager(name, product_id), nullptr, brand, name, std::move(friendly_name)),
      caps(make_capabilities()),
      product_id(product_id) {}

std::unique_ptr<measurement_context> fw_only::measurement_context_from_json(nlohmann::json const&) const {
    return nullptr;
}

nlohmann::json fw_only::measurement_context_to_json(measurement_context const&) const { return nullptr; }

std::pair<target_profile::generator, std::unique_ptr<measurement_context>> fw_only::pre_measurement_commands() const {
    return {nullptr, nullptr};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
fw_only::pre_quick_measurement_commands() const {
    return {nullptr, nullptr};
}

target_profile::generator fw_only::chirp_commands(measurement_context const&, speaker const*, bool) const {
    return nullptr;
}

target_profile::generator fw_only::power_on_commands() const { return std::make_unique<basic_command_generator>(); }

target_profile::generator fw_only::exclusive_control_commands(bool enter, bool, measurement_context const*) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(enter ? acquire_control() : release_control());
    return g;
}

target_profile::generator fw_only::upload_commands(std::string, measurement_context const*,
                                                   upload_arguments const&) const {
    return nullptr;
}

target_profile::generator fw_only::erase_commands() const { return nullptr; }

std::vector<std::string_view> fw_only::property_names() const { return {shared_property::firmware_version}; }

std::shared_ptr<target_property> fw_only::lookup_property(std::string_view name) const {
    if (name == shared_property::firmware_version) {
        return std::make_shared<basic_property_impl>(shared_property::firmware_version, "IDS",
                                                     base_basic_property_impl::version_checker);
    }
    return nullptr;
}

}  // namespace qor
