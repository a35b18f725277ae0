/*
 * Supplies the fixed side of the multi-zone amplifier profile: the capabilities stored at
 * construction, the crossover settings, a poke command and the hand-over to the phase and level
 * managers. The two code tables number the same outputs differently, so a caller chooses the table
 * and code_for does the lookup; the quick measurement's sweep uses the first one this way. The
 * tables and the crossover settings are function-local statics, built on first use and then shared
 * by reference.
 */
#include "profiles/multizone_amplifiers/rzm.h"

#include <stdexcept>

#include "device/basic_command_generator.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"
#include "profiles/multizone_amplifiers/rzm_managers.h"

namespace qor {

namespace {

target_capabilities make_capabilities() {
    target_capabilities c;
    c.level_mode = 1;
    c.level_steps_per_db = 2.0;
    c.biquads_per_channel = 10;
    c.supports_correction = true;
    c.supports_phase_filter = true;
    c.sampling_frequencies = {&basic_sampling_frequency::f48000};
    c.profiles = {&basic_speaker_profile::profile1};
    c.speakers = {basic_speaker::left_speaker(), basic_speaker::right_speaker(), basic_speaker::subwoofer()};
    c.combinations = {basic_speaker_combination::fronts(), basic_speaker_combination::subwoofers()};
    return c;
}

}  // namespace

namespace rzm_internal {

// A combined speaker sweeps with the left output's code 1. The 0 under not_a_speaker is the mask
// for which measure_impl adds its wait for the tone to stop.
code_table const& sweep_channel_codes() {
    static const code_table table{{basic_speaker::left_speaker(), 1},
                                  {basic_speaker::combined_speaker(), 1},
                                  {basic_speaker::right_speaker(), 2},
                                  {basic_speaker::subwoofer(), 4},
                                  {basic_speaker::not_a_speaker(), 0}};
    return table;
}

// Here 0 is the subwoofer's real code, not silence. The combined speaker has no entry, so code_for
// throws for it.
code_table const& level_channel_codes() {
    static const code_table table{
        {basic_speaker::left_speaker(), 3}, {basic_speaker::right_speaker(), 2}, {basic_speaker::subwoofer(), 0}};
    return table;
}

// Matches by address, so the pointer must be one of the shared speaker objects the table was built
// from.
std::int32_t code_for(speaker const* spkr, code_table const& table) {
    for (auto const& [s, code] : table) {
        if (s == spkr) {
            return code;
        }
    }
    throw std::invalid_argument("invalid T specified");
}

}  // namespace rzm_internal

rzm::rzm(Brand brand, std::string name, std::string friendly_name, std::int32_t z8)
    : base_target_profile(brand, std::move(name), std::move(friendly_name)), caps(make_capabilities()), z8(z8) {}

speaker_combination_capabilities const& rzm::combination_settings() {
    static const speaker_combination_capabilities settings{true, base_target_profile::crossovers(20, 180, 10, {}),
                                                           base_target_profile::crossovers(15, 180), 80};
    return settings;
}

auto_phase_manager const* rzm::lookup_auto_phase_manager() const {
    return &rzm_internal::rzm_auto_phase_manager::instance();
}

std::unique_ptr<auto_level_manager> rzm::get_auto_level_manager(measurement_context const& context) const {
    // The reference cast throws std::bad_cast for another family's context. The manager receives
    // the caller's object by address, not a copy made here.
    return std::make_unique<rzm_internal::rzm_auto_level_manager>(
        &dynamic_cast<rzm_internal::measurement_context_implementation const&>(context));
}

target_profile::generator rzm::get_poke_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(basic_command::validate_mode::both, "poke", "IDS");
    return g;
}

}  // namespace qor
