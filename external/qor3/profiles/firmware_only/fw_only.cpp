/*
 * Builds the profile of a device that is only updated. The constructor gives the base class a
 * firmware manager whose set-up takes control of the device before an update and releases it
 * afterwards, and fills the capabilities with zeros. The measurement context conversions produce
 * nothing in either direction.
 */
#include "profiles/firmware_only/fw_only.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "foundation/version.h"
#include "profiles/firmware_only/fw_only_detail.h"

namespace qor {

namespace {

using fw_only_detail::acquire_control;
using fw_only_detail::release_control;

constexpr std::uint32_t product_variant = 2;
constexpr std::uint32_t block_length = 128;
// Carried and resume version alike: no device is ever older than what is carried, so no update
// is offered while connecting, and an interrupted update always resumes.
constexpr std::string_view carried = "0.0.0";

// One version serves as resume version, file name part and build, so the name "HFW1" gives the
// file "HFW1 v0.0.0.upd".
std::unique_ptr<firmware_manager> make_fw_manager(std::string const& name, std::uint32_t product_id) {
    const version_t version = parse_version(carried);
    // Captures nothing and builds both generators anew on each call, since the update_setup takes
    // them over.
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

// Zeros suffice because chirp_commands and upload_commands return null for this family, so no
// sweep or equalization is made from these values.
target_capabilities make_capabilities() {
    target_capabilities c;
    c.chirp = {0, 0, 0.0, 0.0, 0.0};
    c.trim_limit_db = 0.0;
    c.level_reserve_db = 0.0;
    c.reference_level_db = 0.0;
    c.level_steps_per_db = 0.0;
    c.min_eq_frequency = 0.0;
    c.max_eq_frequency = 0.0;
    return c;
}

}  // namespace

// The name is copied into the base, not moved: make_fw_manager reads it in the same argument list,
// whose evaluation order is unspecified.
fw_only::fw_only(std::uint32_t product_id, Brand brand, std::string name, std::string friendly_name)
    : base_target_profile(make_fw_manager(name, product_id), nullptr, brand, name, std::move(friendly_name)),
      caps(make_capabilities()),
      product_id(product_id) {}

std::unique_ptr<measurement_context> fw_only::measurement_context_from_json(nlohmann::json const&) const {
    return nullptr;
}

// Here nullptr becomes a JSON null value, not a null pointer.
nlohmann::json fw_only::measurement_context_to_json(measurement_context const&) const { return nullptr; }

}  // namespace qor
