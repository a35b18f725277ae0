#pragma once
// What the automatic phase calibration and the full measurement ask of a device that aligns
// phases or sets its sweep level itself. Declared here so that profiles can hand them out; the
// families that have such devices implement them and declare their operations here when they land.

namespace qor {

class auto_phase_manager {
public:
    virtual ~auto_phase_manager() = default;
};

class auto_level_manager {
public:
    virtual ~auto_level_manager() = default;
};

}  // namespace qor
