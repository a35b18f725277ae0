#pragma once
// What the automatic phase calibration and the full measurement ask of a device that aligns
// phases or sets its sweep level itself. Declared here so that profiles can hand them out; the
// families that have such devices implement them and declare their operations here when they land.

#include <memory>

#include "device/auto_phase_manager.h"
#include "device/command_generator.h"

namespace qor {

class auto_level_manager {
public:
    virtual ~auto_level_manager() = default;

    // Sets the device's sweep level to `level` dB.
    virtual std::unique_ptr<command_generator> chirp_level_commands(double const& level) const = 0;
    // Sets the sweep level nearest to `level` dB that the device accepts, first moving `level`
    // there. By default every level is accepted as it is.
    virtual std::unique_ptr<command_generator> set_chirp_level(double& level) const {
        return chirp_level_commands(level);
    }
    // Reads the device's current sweep level into `level` (which must outlive the generator);
    // `level` is written only when the device's answer reads as a level.
    virtual std::unique_ptr<command_generator> chirp_level_check(double& level) const = 0;
};

}  // namespace qor
