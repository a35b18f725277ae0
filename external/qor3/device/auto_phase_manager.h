#pragma once
// What the automatic phase calibration asks of a device family that can align the phase of a
// speaker (in practice each subwoofer) against the main speakers: which speakers to align, the
// commands of one trial phase, and whether the device holds an uploaded correction at all. The
// families that have such devices implement it once, as a static object their profiles hand out.

#include <memory>
#include <vector>

#include "calc/customization_info.h"
#include "calc/measurement_context.h"
#include "device/command_generator.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

namespace auto_phase {

using customizations_map = dictionary<speaker_profile const*, customization_info>;

// One request to the device: play the sweeps on `speakers` together with `speaker`, whose phase
// is set to `phase`.
struct measurement {
    speaker_profile const* profile = nullptr;
    // The speakers that play together with the adjusted one (for example the main pair).
    std::vector<qor::speaker const*> speakers;
    // The speaker whose phase is set (for example a subwoofer).
    qor::speaker const* speaker = nullptr;
    double phase = 0.0;  // degrees
    measurement_context const* context = nullptr;
    // The open document's per-profile customisations.
    customizations_map const* customizations = nullptr;
};

// One speaker to align, as the family lists them.
struct item {
    speaker_profile const* profile = nullptr;
    std::vector<qor::speaker const*> speakers;
    qor::speaker const* speaker = nullptr;
    // The smallest phase step in degrees the family resolves.
    double resolution = 1.0;
    // Where the sum is judged, Hz (normally the main speakers' crossover).
    double frequency = 80.0;
};

}  // namespace auto_phase

class auto_phase_manager {
public:
    virtual ~auto_phase_manager() = default;

    virtual std::vector<auto_phase::item> items(measurement_context const& context,
                                                auto_phase::customizations_map const& customizations) const = 0;
    // Sets the measurement's phase on its speaker and starts the sweeps on its speakers; for a
    // measurement whose speakers are just basic_speaker::not_a_speaker() (and whose speaker is
    // that same speaker) the commands that stop the sweeps.
    virtual std::unique_ptr<command_generator> step_commands(auto_phase::measurement const& m) const = 0;
    // Asks the device whether a correction is uploaded; running the commands sets `uploaded`
    // (which must outlive the generator) to true when one is.
    virtual std::unique_ptr<command_generator> uploaded_check_commands(measurement_context const& context,
                                                                       bool& uploaded) const = 0;
};

}  // namespace qor
