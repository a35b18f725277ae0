// The subwoofer's measurement configuration (one profile, one speaker, the number of positions
// and, on the newer generation, the sweep level) and its quick-measurement state.

#include <cmath>
#include <limits>
#include <string>

#include "foundation/type_erased_binding.h"
#include "profiles/common/one_subwoofer_context.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "profiles/subwoofers/ozb_subs_detail.h"

namespace qor::ozb_subs_detail {

// Copies the position count, the generation flag and the level, so the clone can be changed
// through customize() or set_chirp_level_offset() without touching this context.
std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    return std::make_unique<measurement_context_implementation>(*this);
}

speaker_profile const* measurement_context_implementation::get_default_source(speaker_profile const*) const {
    return one_subwoofer_context::only_profile();
}

std::vector<speaker_profile const*> measurement_context_implementation::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return {one_subwoofer_context::only_profile()};
}

region_of_room measurement_context_implementation::region_of(speaker_profile const*, speaker const*) const {
    return region_of_room::AUDIO_DEVICE;
}

double measurement_context_implementation::get_chirp_level_offset() const {
    // The older generation plays its sweep at a fixed level.
    return newer_dsp != 0 ? level_offset : 0.0;
}

std::size_t measurement_context_implementation::get_position_count(speaker_profile const*) const {
    return num_positions;
}

speaker_combination_capabilities const& measurement_context_implementation::get_combination_capabilities(
    speaker_profile const*, speaker_combination const*) const {
    return ozb_subs::combination_settings();
}

std::int32_t measurement_context_implementation::get_biquad_count(speaker_profile const*, speaker const*,
                                                                  std::int32_t biquads_per_channel) const {
    // With a single speaker there is nothing to share the filters with, so it gets the channel's
    // whole allowance.
    return biquads_per_channel;
}

std::vector<speaker const*> measurement_context_implementation::get_speakers() const {
    return {basic_speaker::subwoofer()};
}

std::vector<measurement_info> measurement_context_implementation::get_measurement_plan() const {
    // Built from the same field that get_position_count() reports, so the plan and the count can't
    // drift apart after an edit.
    return one_subwoofer_context::measurement_plan(num_positions);
}

std::int32_t measurement_context_implementation::get_channel_index(speaker const* spkr,
                                                                   speaker_profile const*) const {
    return one_subwoofer_context::channel_index(spkr);
}

bool measurement_context_implementation::equals(measurement_context const& other) const {
    auto const* o = dynamic_cast<measurement_context_implementation const*>(&other);
    // A context of another type makes the cast null and compares unequal. The tolerance is
    // absolute, about 2.2e-16, so it absorbs no more than the last bit of small values: -6.0 and
    // -5.5 differ, and a NaN level is unequal even to itself.
    return o != nullptr && o->num_positions == num_positions && o->newer_dsp == newer_dsp &&
           std::fabs(o->level_offset - level_offset) < std::numeric_limits<double>::epsilon();
}

measurement_context::customize_results measurement_context_implementation::customize() {
    // The position row edits num_positions through this pointer, so this context has to outlive
    // the returned results.
    return one_subwoofer_context::customize(&num_positions);
}

std::string measurement_context_implementation::get_profile_name(speaker_profile const*) const {
    return "Measurement A";
}

// ---- quick measurement

std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    return {one_subwoofer_context::only_profile()};
}

double quick_measurement_context_implementation::get_chirp_level_offset() const {
    // Has to agree with the level quick_sweep() sends to the device: -6 on the newer generation, 0
    // on the older.
    return newer_dsp != 0 ? quick_level_newer_db : 0.0;
}

std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const*) const {
    return {basic_speaker::subwoofer()};
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    if (spkr == basic_speaker::subwoofer()) {
        return quick_sweep(newer_dsp, spkr, true);
    }
    // not_a_speaker() is the request to stop, which is why it yields a sweep command with start
    // set to false instead of falling through to null.
    if (spkr == basic_speaker::not_a_speaker()) {
        return quick_sweep(newer_dsp, spkr, false);
    }
    // Any other speaker gets no generator at all, so the caller must be ready for null.
    return nullptr;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(bool enable,
                                                                                   speaker_profile const*) const {
    using mode = basic_command::validate_mode;
    // The flag switches the two QOR commands but not CTRL: set_up(true) sends 1, 1, 1 and
    // set_up(false) sends 1, 0, 0. Control is taken first so that both switches are sent while it
    // is held.
    const char* value = enable ? "1" : "0";
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "exclusive control", "CTRL", "1");
    g->emplace_command(mode::both, "Preparing for measurement...", "QORMEN", value);
    g->emplace_command(mode::both, "Preparing for measurement...", "QORPRC", value);
    return g;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    // The sweep is stopped while control is still held; CTRL 0 has to stay the last command. The
    // level command that quick_sweep() puts in front of each sweep goes out here too.
    auto g = quick_sweep(newer_dsp, basic_speaker::not_a_speaker(), false);
    g->emplace_command(basic_command::validate_mode::both, "release exclusive control", "CTRL", "0");
    return g;
}

}  // namespace qor::ozb_subs_detail
