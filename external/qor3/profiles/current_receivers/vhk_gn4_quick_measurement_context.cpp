/*
 * Runs one quick measurement on a current-family receiver by turning requests into command lists.
 * The queries fill the inner measurement context, the reference levels and the stored correction
 * flag. After that, the profile list and speaker list say what to sweep, and set-up, sweep and
 * stop commands are each handed back as a fresh generator. The constructor has to fill the level
 * table first, because the query parsers write into its entries.
 */
#include "profiles/current_receivers/vhk_gn4_quick_measurement_context.h"

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "profiles/current_receivers/vhk_gn4_commands.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor::gn4_priv {

namespace {
using mode = basic_command::validate_mode;
}  // namespace

vhk_gn4_quick_measurement_context::vhk_gn4_quick_measurement_context(gn4_model_type type) : context(type) {
    // Gives each measurable profile its entry up front, so build_queries() can look them all up.
    // On the two-channel model only profile 1 gets one.
    for (auto const* profile : get_profiles()) {
        reference_levels[profile] = 0.0;
    }
    for (auto& [profile, values] : context.values.profiles) {
        values.enabled = true;
    }
}

std::vector<std::shared_ptr<command>> vhk_gn4_quick_measurement_context::build_queries() {
    auto list = context.build_queries();
    for (auto const* profile : get_profiles()) {
        list.push_back(std::make_shared<command_parser>(command_parser::selection_parser(reference_levels.at(profile)),
                                                        mode::both, "reference level check",
                                                        fmt::format("LCSP{}0", profile_index(profile))));
    }
    // Goes last, after the levels; until its reply is parsed qor_valid stays false and
    // can_apply_correction() refuses.
    list.push_back(std::make_shared<command_parser>(command_parser::selection_parser(qor_valid), mode::both,
                                                    "QOR valid check", "Z1QORVAL"));
    return list;
}

std::vector<speaker_profile const*> vhk_gn4_quick_measurement_context::get_profiles() const {
    using p = basic_speaker_profile;
    if (context.type == gn4_model_type::two_channel) {
        return {&p::profile1};
    }
    return {&p::profile1, &p::profile2, &p::profile3, &p::profile4};
}

std::vector<speaker const*> vhk_gn4_quick_measurement_context::get_measured_speakers(
    speaker_profile const* profile) const {
    return context.get_measured_speakers(profile);
}

std::unique_ptr<command_generator> vhk_gn4_quick_measurement_context::start_sweep(speaker const* spkr) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sweep_command(spkr));
    return g;
}

std::unique_ptr<command_generator> vhk_gn4_quick_measurement_context::set_up(bool enable,
                                                                             speaker_profile const* profile) const {
    // The number is looked up before `enable` is considered, so a valid profile is needed even for
    // switching off.
    const std::uint32_t n = profile_index(profile);
    // Both settings get the same text: with index 3, enabling sends "3" to each and disabling
    // sends "0".
    const std::string value = fmt::format("{}", enable ? n : 0U);
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::getter_only, "Enable/Disable EQ", "Z1QORMEN", value);
    g->emplace_command(mode::getter_only, "Enable/Disable Processing", "Z1QORPRC", value);
    return g;
}

// Both arguments are ignored, as stopping the sweep is the same for every profile.
std::unique_ptr<command_generator> vhk_gn4_quick_measurement_context::tear_down(bool, speaker_profile const*) const {
    return stop_sweep();
}

}  // namespace qor::gn4_priv
