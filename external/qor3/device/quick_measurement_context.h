#pragma once
// A device family's state for one quick (live) measurement run. Declared here; every family
// implements it and the quick measurement drives it. A null generator means nothing to send.
//
// A run is opened once (set_up), sweeps on one speaker, stops the sweep whenever a take has to
// be started again (stop_sweep, then start_sweep), and is closed once at its end (tear_down).

#include <memory>
#include <vector>

#include "device/command_generator.h"
#include "foundation/speaker_model.h"

namespace qor {

class quick_measurement_context {
public:
    virtual ~quick_measurement_context() = default;

    virtual std::vector<speaker_profile const*> get_profiles() const = 0;
    // Whether the stored correction of `profile` may be switched on while it sweeps; the screen
    // offers its switch only then. Answers from what the family's pre-commands read, if any.
    virtual bool can_apply_correction(speaker_profile const* profile) const = 0;
    // The sweep level offset in dB.
    virtual double get_chirp_level_offset() const = 0;
    virtual std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const = 0;
    // Starts the sweep on a speaker; the "None" speaker stops it.
    virtual std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const = 0;
    // Opens the run: runs once, before the first sweep.
    virtual std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const = 0;
    // Closes the run: runs once, when it ends, and leaves the device as the run found it
    // (for example out of exclusive control).
    virtual std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const = 0;
    // Stops the sweep between takes and keeps the run open: the start generator for "None".
    // Not to be overridden: whatever closes the run belongs in tear_down.
    std::unique_ptr<command_generator> stop_sweep() const { return start_sweep(speaker::none()); }
};

}  // namespace qor
