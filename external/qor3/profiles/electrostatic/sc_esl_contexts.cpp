// The electrostatic speaker's measurement configuration (the number of positions, and whether
// the model is a pair) and its quick-measurement state.

#include "profiles/electrostatic/sc_esl.h"
#include "profiles/electrostatic/sc_esl_detail.h"

namespace qor::sc_esl_detail {

namespace {

// These are the values get_channel_index returns for the two woofers; a speaker that is neither
// gets 0.
constexpr std::int32_t left_woofer_channel = 4;
constexpr std::int32_t right_woofer_channel = 5;

speaker_profile const* only_profile() { return &basic_speaker_profile::profile1; }

}  // namespace

// The copy carries num_pos and paired, so it equals the original at first, and later edits to one
// count leave the other alone.
std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    return std::make_unique<measurement_context_implementation>(*this);
}

// The family works with a single profile, so the requested one is ignored here and in the other
// profile queries.
speaker_profile const* measurement_context_implementation::get_default_source(speaker_profile const*) const {
    return only_profile();
}

std::vector<speaker_profile const*> measurement_context_implementation::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return {only_profile()};
}

region_of_room measurement_context_implementation::region_of(speaker_profile const*, speaker const*) const {
    return region_of_room::AUDIO_DEVICE;
}

std::size_t measurement_context_implementation::get_position_count(speaker_profile const*) const { return num_pos; }

speaker_combination_capabilities const& measurement_context_implementation::get_combination_capabilities(
    speaker_profile const*, speaker_combination const*) const {
    return sc_esl::combination_settings();
}

// The budget is passed through unchanged for either woofer: 10 in gives 10 out.
std::int32_t measurement_context_implementation::get_biquad_count(speaker_profile const*, speaker const*,
                                                                  std::int32_t biquads_per_channel) const {
    return biquads_per_channel;
}

std::vector<speaker const*> measurement_context_implementation::get_speakers() const { return speakers_of(paired); }

// Walks positions in the outer loop and speakers in the inner one, so a pair is measured
// completely at one position before the next position begins.
std::vector<measurement_info> measurement_context_implementation::get_measurement_plan() const {
    std::vector<measurement_info> plan;
    for (auto const* position : basic_measurement_position::positions()) {
        // num_pos is an upper bound on the position number: with 2, position 2 is kept and
        // position 3 is skipped. Skipping instead of stopping means the list need not be sorted by
        // number.
        if (static_cast<std::uint64_t>(position->number()) > num_pos) {
            continue;
        }
        for (auto const* spkr : speakers_of(paired)) {
            plan.push_back({only_profile(), spkr, position});
        }
    }
    return plan;
}

std::int32_t measurement_context_implementation::get_channel_index(speaker const* spkr, speaker_profile const*) const {
    if (spkr == basic_speaker::left_woofer()) return left_woofer_channel;
    if (spkr == basic_speaker::right_woofer()) return right_woofer_channel;
    return 0;
}

// The pointer cast yields null for a context of another type, which then compares unequal instead
// of throwing. The pairing counts as well, so a single speaker and a pair with the same number of
// positions differ.
bool measurement_context_implementation::equals(measurement_context const& other) const {
    auto const* o = dynamic_cast<measurement_context_implementation const*>(&other);
    return o != nullptr && o->num_pos == num_pos && o->paired == paired;
}

measurement_context::customize_results measurement_context_implementation::customize() {
    customize_results r;
    // The row receives the address of num_pos, so an edit lands directly in this context and
    // changes the next plan. The context must therefore stay alive while the row is in use.
    r.rows.push_back(basic_measurement_context::bind_number_of_positions(&num_pos, true));
    r.measured_speakers = std::make_unique<measured_speakers_property>(speakers_of(paired));
    return r;
}

std::string measurement_context_implementation::get_profile_name(speaker_profile const*) const {
    return "Measurement A";
}

// ---- quick measurement

std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    return {only_profile()};
}

std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const*) const {
    return speakers_of(paired);
}

// Uses the same builder as the chirp commands of the profile, so speaker::none() stops the sweep
// here too, on both speakers of a pair.
std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    return sweep(paired, spkr);
}

// The flag is ignored, so calling this enters the QOR mode whatever its value. A pair gets
// F1QORREQ 1 and then QORREQ 1, a single speaker only the second.
std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(bool,
                                                                                    speaker_profile const*) const {
    auto g = std::make_unique<basic_command_generator>();
    if (paired) {
        g->emplace(qor_mode_command(sc_esl::partner_prefix, true));
    }
    g->emplace(qor_mode_command("", true));
    return g;
}

// Sweeps are stopped before the mode is left, whether or not one is running. A pair gets F1QORCRP
// 0, QORCRP 0, F1QORREQ 0, QORREQ 0; a single speaker gets QORCRP 0, QORREQ 0. Keep both stops
// ahead of both mode commands, so that neither speaker is asked to leave the mode before its sweep
// has been told to stop.
std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    auto g = std::make_unique<basic_command_generator>();
    if (paired) {
        g->emplace(sweep_command(sc_esl::partner_prefix, false));
    }
    g->emplace(sweep_command("", false));
    if (paired) {
        g->emplace(qor_mode_command(sc_esl::partner_prefix, false));
    }
    g->emplace(qor_mode_command("", false));
    return g;
}

}  // namespace qor::sc_esl_detail
