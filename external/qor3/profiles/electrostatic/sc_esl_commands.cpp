// Measurement commands of the electrostatic family: the QOR mode and the sweep, each sent to
// the main speaker and repeated for the partner of a pair.

#include <fmt/format.h>

#include "profiles/electrostatic/sc_esl.h"
#include "profiles/electrostatic/sc_esl_detail.h"

namespace qor {

namespace sc_esl_detail {

using mode = basic_command::validate_mode;

// The order matters: the measurement plan walks this list, so the left woofer comes before the
// right one at each position.
std::vector<speaker const*> speakers_of(bool paired) {
    if (paired) {
        return {basic_speaker::left_woofer(), basic_speaker::right_woofer()};
    }
    return {basic_speaker::left_woofer()};
}

// The prefix goes straight before the code: "" gives QORREQ and "F1" gives F1QORREQ, with the
// value 1 to enter and 0 to leave.
basic_command qor_mode_command(std::string_view prefix, bool enter) {
    return basic_command(mode::both, enter ? "Entering QOR mode" : "Exiting QOR mode", fmt::format("{}QORREQ", prefix),
                         enter ? "1" : "0", &basic_command::always_matches_comparator);
}

// Passes no comparator, unlike the mode command, so the reply is checked by the default of
// basic_command.
basic_command sweep_command(std::string_view prefix, bool start) {
    return basic_command(mode::both, start ? "Starting the QOR sweep" : "Stopping the QOR sweep",
                         fmt::format("{}QORCRP", prefix), start ? "1" : "0");
}

std::unique_ptr<basic_command_generator> sweep(bool paired, speaker const* spkr) {
    auto g = std::make_unique<basic_command_generator>();
    // Stopping does not depend on which speaker was playing: a pair gets QORCRP 0 and then
    // F1QORCRP 0, a single speaker only the first.
    if (spkr == speaker::none()) {
        g->emplace(sweep_command("", false));
        if (paired) {
            g->emplace(sweep_command(sc_esl::partner_prefix, false));
        }
    } else if (spkr == basic_speaker::right_woofer()) {
        // The paired flag is not consulted here, so callers must pass speakers from speakers_of
        // for the same model; a single speaker has no partner to answer F1QORCRP.
        g->emplace(sweep_command(sc_esl::partner_prefix, true));
    } else {
        // Takes each remaining speaker, so the left woofer results in QORCRP 1 without a prefix.
        g->emplace(sweep_command("", true));
    }
    return g;
}

}  // namespace sc_esl_detail

// The generator is empty rather than null, and the context starts with the default 5 positions.
std::pair<target_profile::generator, std::unique_ptr<measurement_context>> sc_esl::pre_measurement_commands() const {
    // Nothing to ask the device: the model decides the speakers.
    return {
        std::make_unique<basic_pcommand_generator>(),
        std::make_unique<sc_esl_detail::measurement_context_implementation>(sc_esl_detail::default_positions, paired)};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
sc_esl::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<sc_esl_detail::quick_measurement_context_implementation>(paired)};
}

// The context and the distance check flag have no influence; the speaker alone decides between
// start and stop.
target_profile::generator sc_esl::chirp_commands(measurement_context const&, speaker const* spkr, bool) const {
    return sc_esl_detail::sweep(paired, spkr);
}

// Main speaker first, both when entering and when leaving. The measurement flag and the context
// are ignored, so the same commands are queued with or without a measurement.
target_profile::generator sc_esl::exclusive_control_commands(bool enter, bool, measurement_context const*) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sc_esl_detail::qor_mode_command("", enter));
    if (paired) {
        g->emplace(sc_esl_detail::qor_mode_command(partner_prefix, enter));
    }
    return g;
}

}  // namespace qor
