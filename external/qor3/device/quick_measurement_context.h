#pragma once
// A device family's state for one quick (live) measurement run. Declared here; every family
// implements it and the quick measurement drives it. A null generator means nothing to send.

#include <memory>
#include <vector>

#include "device/command_generator.h"
#include "foundation/speaker_model.h"

namespace qor {

class quick_measurement_context {
public:
    virtual ~quick_measurement_context() = default;

    virtual std::vector<speaker_profile const*> get_profiles() const = 0;
    // Filled by the family's quick-measurement pre-commands (for example whether the device
    // reports its stored correction as valid).
    virtual bool& pre_command_flag() = 0;
    // The sweep level offset in dB.
    virtual double get_chirp_level_offset() const = 0;
    virtual std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const = 0;
    // Starts the sweep on a speaker.
    virtual std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const = 0;
    virtual std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const = 0;
    // Stops the sweep: the start generator for the "None" speaker.
    virtual std::unique_ptr<command_generator> stop_sweep() const { return start_sweep(speaker::none()); }
};

}  // namespace qor
