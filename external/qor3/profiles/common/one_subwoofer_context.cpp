/*
 * Describes a device that corrects a single subwoofer. The plan, the position selector and the
 * capabilities all use the same profile and speaker objects, which matters because speakers are
 * told apart by address, as in channel_index.
 */
#include "profiles/common/one_subwoofer_context.h"

#include "device/basic_measurement_context.h"

namespace qor::one_subwoofer_context {

namespace {

constexpr std::int32_t subwoofer_channel = 2;

}  // namespace

speaker_profile const* only_profile() { return &basic_speaker_profile::profile1; }

std::int32_t channel_index(speaker const* spkr) { return spkr == basic_speaker::subwoofer() ? subwoofer_channel : 0; }

std::vector<measurement_info> measurement_plan(std::uint64_t positions) {
    std::vector<measurement_info> plan;
    for (auto const* position : basic_measurement_position::positions()) {
        // Compares each position's own number, not its place in the list: a count of 3 keeps those
        // numbered up to 3.
        if (static_cast<std::uint64_t>(position->number()) <= positions) {
            plan.push_back({only_profile(), basic_speaker::subwoofer(), position});
        }
    }
    return plan;
}

measurement_context::customize_results customize(unsigned long* positions) {
    using measurement_context_customization::basic_measurement_context;
    measurement_context::customize_results r;
    // The selector holds the caller's pointer, so that variable must outlive it.
    r.rows.push_back(basic_measurement_context::bind_number_of_positions(positions, true));
    r.measured_speakers = std::make_unique<measurement_context::measured_speakers_property>(
        std::vector<speaker const*>{basic_speaker::subwoofer()});
    return r;
}

target_capabilities capabilities(std::int32_t biquads, sampling_frequency const* rate) {
    // Fields not set below, such as the lower frequency limit, keep the struct's defaults.
    target_capabilities c;
    c.reference_speakers = {basic_speaker::subwoofer()};
    c.max_eq_frequency = 400.0;
    c.biquads_per_channel = biquads;
    c.supports_correction = true;
    c.sampling_frequencies = {rate};
    c.profiles = {only_profile()};
    c.speakers = {basic_speaker::subwoofer()};
    c.combinations = {basic_speaker_combination::subwoofers()};
    return c;
}

}  // namespace qor::one_subwoofer_context
