/*
 * Checks that stopping a sweep is routed through start_sweep with the "no speaker" value. The
 * recording context stubs the remaining overrides and notes each speaker it is asked to sweep.
 */
#include "device/quick_measurement_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor {
namespace {

struct recording_quick_context : quick_measurement_context {
    // Mutable because start_sweep is const and still has to record its argument.
    mutable std::vector<speaker const*> started;
    std::vector<speaker_profile const*> get_profiles() const override { return {&basic_speaker_profile::profile1}; }
    bool can_apply_correction(speaker_profile const*) const override { return false; }
    double get_chirp_level_offset() const override { return -6.0; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const*) const override { return {}; }
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override {
        started.push_back(spkr);
        return nullptr;
    }
    std::unique_ptr<command_generator> set_up(bool, speaker_profile const*) const override { return nullptr; }
    std::unique_ptr<command_generator> tear_down(bool, speaker_profile const*) const override { return nullptr; }
};

TEST(quick_measurement_context, stopping_is_a_sweep_on_no_speaker) {
    recording_quick_context ctx;
    // stop_sweep is not overridden here, so the base version runs, calls the recording override
    // and hands back its null generator.
    EXPECT_EQ(ctx.stop_sweep(), nullptr);
    ASSERT_EQ(ctx.started.size(), 1u);
    EXPECT_EQ(ctx.started[0], speaker::none());
}

}  // namespace
}  // namespace qor
