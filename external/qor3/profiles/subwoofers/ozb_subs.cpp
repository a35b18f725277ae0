/*
 * Sets up one subwoofer model of the family: its firmware manager, its capabilities and the saved
 * form of its measurement context. The constructor derives the first two from the DSP generation
 * and the firmware details it is given, and the object then answers from these stored values. A
 * measurement context goes to JSON and back with its position count and level, while the DSP
 * generation is always supplied by the model. The generation also decides whether a level manager
 * is offered.
 */
#include "profiles/subwoofers/ozb_subs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "dsp/sweep_settings.h"
#include "file_management/json/json_number.h"
#include "foundation/version.h"
#include "logging/local_logger.h"
#include "profiles/common/one_subwoofer_context.h"
#include "profiles/subwoofers/ozb_subs_detail.h"

namespace qor {

namespace {

[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_OZB("OZB_SUBS");

using mode = basic_command::validate_mode;

constexpr std::string_view resume_version = "0.2.0";
constexpr std::uint32_t firmware_block_length = 128;

std::unique_ptr<firmware_manager> make_fw_manager(std::string const& stem, std::uint32_t product_id,
                                                  std::uint32_t variant, std::string_view carried) {
    const version_t carried_version = parse_version(carried);
    // The lambda captures nothing, so the firmware manager can call it long after the
    // constructor's arguments are gone. Each call builds new generators.
    auto setup = [] {
        auto g = std::make_unique<basic_command_generator>();
        g->emplace_command(mode::both, "Acquiring exclusive control...", "CTRL", "1");
        g->emplace(ozb_subs_detail::power_on_command());
        // An update that does not complete gives the control back; the subwoofer stays on.
        auto release = std::make_unique<basic_command_generator>();
        release->emplace_command(mode::both, "Releasing exclusive control...", "CTRL", "0");
        return firmware_manager::update_setup{std::move(g), std::move(release),
                                              std::make_unique<base_firmware_update_context>()};
    };
    // The file name is written from the parsed version, so it always names the same version as the
    // one handed to the manager.
    return std::make_unique<base_firmware_manager>(
        parse_version(resume_version), fmt::format("{} v{}.upd", stem, to_string(carried_version)), carried_version,
        variant, product_id, firmware_block_length, std::move(setup), base_firmware_manager_args{});
}

target_capabilities make_capabilities(bool newer) {
    // The casts give both arms of the conditional one pointer type.
    target_capabilities c = one_subwoofer_context::capabilities(
        newer ? 15 : 10, newer ? static_cast<sampling_frequency const*>(&basic_sampling_frequency::f48000)
                               : static_cast<sampling_frequency const*>(&basic_sampling_frequency::f46875));
    // The older DSP hears the sweep only up to bin 680 (498.046875 Hz).
    c.chirp.f_stop = newer ? CHIRP_STOP_HZ : 680.0 * CHIRP_BIN_HZ;
    return c;
}

}  // namespace

// The strings are copied rather than moved, since the same initialiser uses `name` and
// `friendly_name` more than once and arguments have no fixed evaluation order. newer_dsp must be 0
// or 1: the capabilities take any non-zero value as newer, but get_auto_level_manager asks for
// exactly 1.
ozb_subs::ozb_subs(std::uint32_t product_id, Brand brand, std::string name, std::string friendly_name,
                   std::uint32_t firmware_variant, std::string_view carried_version, std::int32_t newer_dsp,
                   bool has_touch_panel_lockout, bool stem_from_friendly_name)
    : base_target_profile(make_fw_manager(stem_from_friendly_name ? friendly_name : name, product_id,
                                          firmware_variant, carried_version),
                          nullptr, brand, name, friendly_name),
      caps(make_capabilities(newer_dsp != 0)),
      newer_dsp(newer_dsp),
      has_touch_panel_lockout(has_touch_panel_lockout),
      product_id(product_id) {}

speaker_combination_capabilities const& ozb_subs::combination_settings() {
    static const speaker_combination_capabilities settings{false, base_target_profile::crossovers(120, 300, 5, {}),
                                                           {}, 80};
    return settings;
}

// A value that is not an object, or lacks a key, falls back to the default position count and
// level 0. A `level` that is not a number makes the JSON library throw. The stored `version` is
// not read here.
std::unique_ptr<measurement_context> ozb_subs::measurement_context_from_json(nlohmann::json const& value) const {
    std::uint64_t positions = ozb_subs_detail::default_positions;
    double level = 0.0;
    if (value.is_object()) {
        if (auto it = value.find("num_pos"); it != value.end()) {
            positions = checked_uint64(*it);
        }
        if (auto it = value.find("level"); it != value.end()) {
            level = it->get<double>();
        }
    }
    return std::make_unique<ozb_subs_detail::measurement_context_implementation>(positions, newer_dsp, level);
}

// Throws std::bad_cast for a context of another family.
nlohmann::json ozb_subs::measurement_context_to_json(measurement_context const& context) const {
    auto const& c = dynamic_cast<ozb_subs_detail::measurement_context_implementation const&>(context);
    nlohmann::json j = nlohmann::json::object();
    j["version"] = 1;
    j["num_pos"] = static_cast<std::uint64_t>(c.num_positions);
    j["level"] = c.level_offset;
    return j;
}

// Null means the sweep level cannot be adjusted; chirp_commands then sets a fixed level itself.
std::unique_ptr<auto_level_manager> ozb_subs::get_auto_level_manager(measurement_context const&) const {
    if (newer_dsp == 1) {
        return std::make_unique<ozb_subs_detail::wvt_subs_auto_level_manager>();
    }
    return nullptr;
}

}  // namespace qor
