/*
 * Runs the quick measurement with single tone reports: start_sweep takes its command from
 * tone_for, and tear_down stops the sweep whatever its arguments are. One profile and one speaker
 * are offered.
 */
#include "profiles/hid_subwoofers/sc_hg_subs_contexts.h"

#include "device/basic_command_generator.h"
#include "profiles/hid_subwoofers/sc_hg_subs_reports.h"

namespace qor::sc_hg_subs_detail {

std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    return {&basic_speaker_profile::profile1};
}

std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const*) const {
    return {basic_speaker::subwoofer()};
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    // Null for a speaker other than the subwoofer or not_a_speaker(); the latter yields the stop
    // command.
    return tone_for(spkr);
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(bool,
                                                                                   speaker_profile const*) const {
    // An empty generator rather than null, so the caller still has something to run.
    return std::make_unique<basic_command_generator>();
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    return stop_sweep();
}

}  // namespace qor::sc_hg_subs_detail
