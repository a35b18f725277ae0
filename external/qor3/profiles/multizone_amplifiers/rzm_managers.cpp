// Phase steps and sweep level of the measured zone. The device takes a phase of 0 to 180
// degrees and a polarity switch, so a phase past 180 is sent as the polarity flipped and the
// phase less 180.

#include "profiles/multizone_amplifiers/rzm_managers.h"

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "profiles/multizone_amplifiers/rzm.h"

namespace qor::rzm_internal {

namespace {

using mode = basic_command::validate_mode;

// A measured zone with zone_index 2 gives 3, hence codes starting with "Z3". Throws std::bad_cast
// for a context of another family.
std::uint64_t measured_zone_number(measurement_context const& context) {
    return zone_number(dynamic_cast<measurement_context_implementation const&>(context).measured_zone());
}

}  // namespace

// The static is built on the first call, and the language makes that initialisation safe across
// threads.
rzm_auto_phase_manager const& rzm_auto_phase_manager::instance() {
    static const rzm_auto_phase_manager manager;
    return manager;
}

// Without a subwoofer there is nothing to align, so the list is empty; otherwise it holds one
// item. The customizations must have an entry for profile1.
std::vector<auto_phase::item> rzm_auto_phase_manager::items(
    measurement_context const& context, auto_phase::customizations_map const& customizations) const {
    auto const& c = dynamic_cast<measurement_context_implementation const&>(context);
    if (!c.measured_zone().sub) {
        return {};
    }
    speaker_profile const* profile = &basic_speaker_profile::profile1;
    auto_phase::item item;
    item.profile = profile;
    // One front speaker is paired with the subwoofer: the right one for right_only, the left one
    // for the other two modes, left_and_right included.
    item.speakers = {c.user_measured_mode == user_measured_mode_t::right_only ? basic_speaker::right_speaker()
                                                                              : basic_speaker::left_speaker()};
    item.speaker = basic_speaker::subwoofer();
    item.resolution = 5.0;
    item.frequency = customizations.at(profile).crossover_frequency(basic_speaker_combination::fronts());
    return {item};
}

// A step with a real speaker sets phase and polarity, prepares the zone and starts the sweep; one
// whose speakers all map to 0 sends just the stop.
std::unique_ptr<command_generator> rzm_auto_phase_manager::step_commands(auto_phase::measurement const& m) const {
    const auto n = measured_zone_number(*m.context);
    // The outputs are joined bit by bit so that they sound in one sweep: bits 2 and 8 would give
    // 10, sent as "A". A speaker missing from the table makes code_for throw.
    std::int32_t mask = code_for(m.speaker, sweep_channel_codes());
    for (auto const* s : m.speakers) {
        mask |= code_for(s, sweep_channel_codes());
    }
    auto g = std::make_unique<basic_command_generator>();
    std::string description;
    if (mask != 0) {
        // A phase of 225 goes out as polarity 1 and phase 45; exactly 180 becomes polarity 1 and
        // phase 0. Polarity is sent even when 0, so a flip left by an earlier step is undone.
        const int polarity = m.phase >= 180.0 ? 1 : 0;
        const double phase = polarity == 1 ? m.phase - 180.0 : m.phase;
        g->emplace_command(mode::both, fmt::format("Setting phase to {}", phase), fmt::format("Z{}SPH", n),
                           fmt::format("{}", phase));
        g->emplace_command(mode::both, fmt::format("Setting polarity to {}", polarity), fmt::format("Z{}SPO", n),
                           fmt::format("{}", polarity));
        // These two come after the phase settings and before the sweep code, so the tone starts
        // with the zone already set and prepared.
        g->emplace_command(mode::both, "Preparing for measurement...", fmt::format("Z{}QORMEN", n), "1");
        g->emplace_command(mode::both, "Preparing for measurement...", fmt::format("Z{}QORPRC", n), "1");
        // front() on an empty vector is undefined, hence the empty name. The text names just the
        // first of m.speakers, while the mask covers them all.
        description = fmt::format("Starting the QOR sweep for zone {}, speakers '{}' and '{}'", n,
                                  m.speakers.empty() ? std::string_view{} : m.speakers.front()->name(),
                                  m.speaker->name());
    } else {
        description = fmt::format("Stopping the QOR sweep for zone '{}'", n);
    }
    // Shared by both branches: a mask of 0 stops the sweep, any other starts it on those outputs.
    // The mask travels as upper-case hexadecimal without a prefix.
    g->emplace_command(mode::both, std::move(description), fmt::format("Z{}QORCRP", n), fmt::format("{:X}", mask));
    return g;
}

// This only builds the query. The answer is parsed into uploaded when the command runs, so the
// caller must keep that variable alive until then.
std::unique_ptr<command_generator> rzm_auto_phase_manager::uploaded_check_commands(measurement_context const& context,
                                                                                   bool& uploaded) const {
    const auto n = measured_zone_number(context);
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<command_parser>(command_parser::selection_parser(uploaded), mode::both,
                                                       "Check if QOR has been uploaded",
                                                       fmt::format("Z{}QORVAL", n)));
    return g;
}

std::unique_ptr<command_generator> rzm_auto_level_manager::chirp_level_commands(double const& level) const {
    const auto n = zone_number(context->measured_zone());
    auto g = std::make_unique<basic_command_generator>();
    // The level is formatted now, to one decimal, so a later change to the variable has no effect
    // on this command. A level of -12.34 is sent as "-12.3".
    g->emplace_command(mode::both, "Setting chirp level", fmt::format("Z{}COFF", n), fmt::format("{:.1f}", level));
    return g;
}

// Reads back the code that chirp_level_commands sets, for the same zone. The reply goes into
// level, which must outlive the generator's run and may differ from the requested level by the
// rounding.
std::unique_ptr<command_generator> rzm_auto_level_manager::chirp_level_check(double& level) const {
    const auto n = zone_number(context->measured_zone());
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<command_parser>(command_parser::selection_parser(level), mode::both,
                                                       "reference level check", fmt::format("Z{}COFF", n)));
    return g;
}

}  // namespace qor::rzm_internal
