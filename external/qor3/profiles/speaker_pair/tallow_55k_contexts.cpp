// The speaker pair's measurement configuration (the number of positions and whether the
// connected speaker is paired) and its quick-measurement state.

#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"

namespace qor::tallow_55k_detail {

namespace {

// Source of the profile pointer for the default source, both profile lists and the measurement
// plan, so they all refer to the same object.
speaker_profile const* only_profile() { return &basic_speaker_profile::profile1; }

// The device's channels of the two sides; a speaker alone plays as the left one.
constexpr std::int32_t left_channel = 4;
// The pairing manager's channels_of_type() repeats 4 and 5 as literals; a change here has to be
// made there too.
constexpr std::int32_t right_channel = 5;

}  // namespace

// The copy takes over num_pos and pair by value, so later edits to either object leave the other
// as it was.
std::unique_ptr<measurement_context> t55k_measurement_context_implementation::clone() const {
    return std::make_unique<t55k_measurement_context_implementation>(*this);
}

// The requested profile is ignored: there is a single profile, so it is its own default source.
speaker_profile const* t55k_measurement_context_implementation::get_default_source(speaker_profile const*) const {
    return only_profile();
}

// The list of measured profiles does not narrow the result; even an empty list yields the one
// profile.
std::vector<speaker_profile const*> t55k_measurement_context_implementation::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return {only_profile()};
}

region_of_room t55k_measurement_context_implementation::region_of(speaker_profile const*, speaker const*) const {
    return region_of_room::AUDIO_DEVICE;
}

std::size_t t55k_measurement_context_implementation::get_position_count(speaker_profile const*) const {
    return num_pos;
}

speaker_combination_capabilities const& t55k_measurement_context_implementation::get_combination_capabilities(
    speaker_profile const*, speaker_combination const*) const {
    return tallow_55k::combination_settings();
}

// Hands the caller's per-channel number back unchanged, whatever the profile or speaker: 10 in
// gives 10 out.
std::int32_t t55k_measurement_context_implementation::get_biquad_count(speaker_profile const*, speaker const*,
                                                                       std::int32_t biquads_per_channel) const {
    return biquads_per_channel;
}

// Derived from pair on each call, so the list follows the flag and needs no updating of its own.
std::vector<speaker const*> t55k_measurement_context_implementation::get_speakers() const {
    return speakers_for(pair);
}

std::vector<measurement_info> t55k_measurement_context_implementation::get_measurement_plan() const {
    const auto speakers = speakers_for(pair);
    // The order of this list is the order of measuring. With five positions kept, a pair gives 5 x
    // 2 = 10 entries and a speaker alone gives 5.
    std::vector<measurement_info> plan;
    // Positions outside: a pair is measured left, right at each position in turn.
    for (auto const* position : basic_measurement_position::positions()) {
        // A position whose number equals num_pos is still kept; just the higher ones are dropped.
        // The loop continues instead of stopping, so it does not rely on positions() being sorted
        // by number.
        if (static_cast<std::uint64_t>(position->number()) > num_pos) {
            continue;
        }
        for (auto const* spkr : speakers) {
            plan.push_back({only_profile(), spkr, position});
        }
    }
    return plan;
}

// Speakers are told apart by address, so spkr has to be one of the registered basic_speaker
// objects; a copy of one would fall through to 0. The unpaired speaker and the left one share
// channel 4. speaker_id() groups the speakers the same way, so a new speaker needs a branch in
// both.
std::int32_t t55k_measurement_context_implementation::get_channel_index(speaker const* spkr,
                                                                        speaker_profile const*) const {
    if (spkr == basic_speaker::t55k() || spkr == basic_speaker::t55k_left()) return left_channel;
    if (spkr == basic_speaker::t55k_right()) return right_channel;
    return 0;
}

// The pointer form of dynamic_cast gives null for another context type, so such a comparison
// answers false instead of throwing.
bool t55k_measurement_context_implementation::equals(measurement_context const& other) const {
    auto const* o = dynamic_cast<t55k_measurement_context_implementation const*>(&other);
    return o != nullptr && o->num_pos == num_pos && o->pair == pair;
}

measurement_context::customize_results t55k_measurement_context_implementation::customize() {
    customize_results r;
    // The row is bound to this object's num_pos by address, not to a clone's, so the context must
    // stay alive and in place while the row is in use.
    r.rows.push_back(bind_number_of_positions(&num_pos, true));
    // Built from pair as it stands now; a later change of the flag is not carried into this list
    // of speakers.
    r.measured_speakers = std::make_unique<measured_speakers_property>(speakers_for(pair));
    return r;
}

std::string t55k_measurement_context_implementation::get_profile_name(speaker_profile const*) const {
    return "Measurement A";
}

Speaker_ID t55k_measurement_context_implementation::speaker_id(speaker const* spkr, speaker_profile const*) const {
    if (spkr == basic_speaker::t55k() || spkr == basic_speaker::t55k_left()) return Speaker_ID::FRONT_LEFT;
    if (spkr == basic_speaker::t55k_right()) return Speaker_ID::FRONT_RIGHT;
    return Speaker_ID::NONE;
}

// ---- quick measurement

std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    return {only_profile()};
}

std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const*) const {
    return speakers_for(pair);
}

// Passing not_a_speaker yields the commands that stop the sweep. The flag pair must already match
// the device, since it decides between prefixed and plain codes.
std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    auto g = std::make_unique<basic_command_generator>();
    append_sweep_commands(*g, pair, spkr);
    return g;
}

// The same two codes serve for entering and leaving, with "1" or "0" as the value. For a pair this
// makes four commands in the order lQORMEN, rQORMEN, lQORPRC, rQORPRC; unpaired it makes two.
std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(bool enable,
                                                                                   speaker_profile const*) const {
    const char* value = enable ? "1" : "0";
    auto g = std::make_unique<basic_command_generator>();
    append_side_command(*g, pair, "Preparing for measurement...", "QORMEN", value);
    append_side_command(*g, pair, "Preparing for measurement...", "QORPRC", value);
    return g;
}

// Both arguments are ignored, so the commands are the same for either value of enable.
std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    return stop_sweep();
}

}  // namespace qor::tallow_55k_detail
