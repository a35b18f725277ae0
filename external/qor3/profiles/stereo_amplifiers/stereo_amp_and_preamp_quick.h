#pragma once
// The stereo amplifier's quick (live) measurement state and its sweep-level manager. Both only
// build command generators; the command engine runs them.

#include <memory>
#include <string>
#include <vector>

#include "device/auto_managers.h"
#include "device/command_generator.h"
#include "device/quick_measurement_context.h"
#include "foundation/speaker_model.h"

namespace qor::lyd_amp_and_preamp {

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    std::vector<speaker_profile const*> get_profiles() const override;
    // Every profile may apply its stored correction while sweeping.
    bool can_apply_correction(speaker_profile const*) const override { return true; }
    double get_chirp_level_offset() const override { return chirp_level_offset; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    // Null for a speaker outside the mask table.
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // The none speaker's sweep, then control released.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    double chirp_level_offset = 0.0;
};

class lyd_auto_level_manager : public auto_level_manager {
public:
    std::unique_ptr<command_generator> chirp_level_commands(double const& level) const override;
    std::unique_ptr<command_generator> chirp_level_check(double& level) const override;
};

// Powers the amplifier on, switches its correction and processing off, reads the sweep level
// into the context's offset and releases control again.
std::unique_ptr<command_generator> pre_quick_measurement_generator(quick_measurement_context_implementation& context);

}  // namespace qor::lyd_amp_and_preamp
