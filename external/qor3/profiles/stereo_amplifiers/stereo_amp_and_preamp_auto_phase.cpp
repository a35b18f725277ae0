// Phase steps of the stereo amplifier. The device takes a phase of 0 to below 180 degrees and a
// polarity switch per subwoofer output, so a trial phase of 180 or more is sent as the polarity
// flipped and the phase less 180.

#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_auto_phase.h"

#include <cstdint>

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor::lyd_amp_and_preamp {

namespace {

using mode = basic_command::validate_mode;

// The weight the phase search gives this family's steps.
constexpr double phase_resolution = 5.0;
// The sweep level of a combined sweep, dB.
constexpr double step_sweep_level_db = -5.0;

}  // namespace

// The static is built on the first call and lives to the end of the program, so callers may keep
// the pointer that lookup_auto_phase_manager returns.
stereo_amp_and_preamp_auto_phase_manager const& stereo_amp_and_preamp_auto_phase_manager::instance() {
    static const stereo_amp_and_preamp_auto_phase_manager manager;
    return manager;
}

std::vector<auto_phase::item> stereo_amp_and_preamp_auto_phase_manager::items(
    measurement_context const& context, auto_phase::customizations_map const& customizations) const {
    auto const& c = dynamic_cast<measurement_context_implementation const&>(context);
    std::vector<auto_phase::item> out;
    for (auto const& [profile, custom] : customizations) {
        const profile_settings& entry = c.settings.at(profile);
        if (!entry.enabled) {
            continue;
        }
        // Read after the enabled check, so a disabled profile needs no usable crossover. The
        // fronts' value serves each item of the profile, the subwoofers' own groups are not
        // consulted.
        const auto frequency = static_cast<double>(custom.crossover_frequency(basic_speaker_combination::fronts()));
        const auto add = [&](std::vector<speaker const*> speakers, speaker const* sub) {
            out.push_back({profile, std::move(speakers), sub, phase_resolution, frequency});
        };
        // A number outside the four arrangements matches no case and adds no item, just as none
        // does.
        switch (entry.sub_state) {
            case sub_state::none:
                break;
            case sub_state::one_sub:
                add({basic_speaker::left(), basic_speaker::right()}, basic_speaker::subwoofer());
                break;
            // Both mono subwoofers play with both fronts, so each is aligned against the pair. In
            // the stereo arrangement below, each one is aligned against the front of its own side.
            case sub_state::two_mono:
                add({basic_speaker::left(), basic_speaker::right()}, basic_speaker::subwoofer1());
                add({basic_speaker::left(), basic_speaker::right()}, basic_speaker::subwoofer2());
                break;
            case sub_state::two_stereo:
                add({basic_speaker::left()}, basic_speaker::subwoofer_left());
                add({basic_speaker::right()}, basic_speaker::subwoofer_right());
                break;
        }
    }
    return out;
}

std::unique_ptr<command_generator> stereo_amp_and_preamp_auto_phase_manager::step_commands(
    auto_phase::measurement const& m) const {
    // The subwoofer and its fronts go into one mask because they must sound together: the phase
    // shows in their sum, not in separate sweeps.
    std::int32_t bits = sweep_mask(m.speaker);
    for (speaker const* s : m.speakers) {
        bits |= sweep_mask(s);
    }
    const std::int32_t n = profile_index(m.profile);
    auto g = std::make_unique<basic_command_generator>();
    // With an empty mask the phase and polarity commands are left out, while the remaining
    // commands still go and the sweep carries 0000.
    if (bits != 0) {
        // The last digit of the two codes is the channel index less 2, so indexes 2 and 3 become
        // outputs 0 and 1.
        const std::int32_t output = channel_index(m.speaker) - 2;
        // A trial of 225 is sent as polarity 1 and phase 45, one of 90 as polarity 0 and phase 90,
        // and exactly 180 as polarity 1 and phase 0. One subtraction is enough for trials below
        // 360. Both values are sent each time, so the polarity of an earlier step does not linger.
        const bool inverted = m.phase >= 180.0;
        const double phase = inverted ? m.phase - 180.0 : m.phase;
        g->emplace_command(mode::both, fmt::format("Setting phase to {}", phase), fmt::format("QORSPH{}{}", n, output),
                           fmt::format("{}", phase));
        g->emplace_command(mode::both, fmt::format("Setting polarity to {}", inverted ? 1 : 0),
                           fmt::format("QORSPO{}{}", n, output), inverted ? "1" : "0");
    }
    // Unlike a plain measurement, which turns both of these off, the phase sweep runs through the
    // profile's processing. QORPRC counts profiles from 1, as 0 means none, while the phase and
    // polarity codes above use the zero-based n.
    g->emplace_command(mode::both, "Enabling QOR EQ...", "QORMEN", "1");
    g->emplace_command(mode::both, fmt::format("Enabling processing from {}...", m.profile->name()), "QORPRC",
                       fmt::format("{}", n + 1));
    g->emplace_command(mode::both, "set volume", "QORCLS", fmt::format("{:.1f}", step_sweep_level_db));
    g->emplace_command(mode::both,
                       fmt::format("Starting the QOR sweep for speakers '{}' and '{}'",
                                   m.speakers.empty() ? std::string_view{} : m.speakers.front()->name(),
                                   m.speaker->name()),
                       "QORCRP", fmt::format("{:04X}", bits));
    return g;
}

// The parser stores the reply in uploaded when the command runs, not in this call, so the caller's
// variable must outlive the generator.
std::unique_ptr<command_generator> stereo_amp_and_preamp_auto_phase_manager::uploaded_check_commands(
    measurement_context const&, bool& uploaded) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<command_parser>(command_parser::selection_parser(uploaded), mode::both,
                                                       "Check if QOR has been uploaded", "QORVAL"));
    return g;
}

}  // namespace qor::lyd_amp_and_preamp
