#pragma once
// The earlier receiver family's state for one quick measurement: the model's profiles and
// speakers, all of them offered, and the controller version and sweep level offset that decide
// the offset applied to each captured sweep. The device's stored correction is never switched.

#include <memory>
#include <vector>

#include "device/quick_measurement_context.h"
#include "foundation/version.h"
#include "profiles/earlier_receivers/vhk_gn2.h"

namespace qor::gn2_priv {

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    quick_measurement_context_implementation(gn2_model_type type, std::vector<speaker_profile const*> profiles,
                                             std::vector<speaker const*> speakers);

    std::vector<speaker_profile const*> get_profiles() const override { return profile_list; }
    // Processing is never offered.
    bool can_apply_correction(speaker_profile const*) const override { return false; }
    // The offset through the measurement context's gate of the model and controller version.
    double get_chirp_level_offset() const override;
    // Every speaker of the model, whatever the profile.
    std::vector<speaker const*> get_measured_speakers(speaker_profile const*) const override { return speaker_list; }
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    // The oldest models' muted sweep on the left speaker; nothing on the others.
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // The sweep stopped: the set-up leaves nothing else to undo.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    gn2_model_type model_type;
    std::vector<speaker_profile const*> profile_list;
    std::vector<speaker const*> speaker_list;
    // Written by the pre-quick-measurement queries.
    version_t mcu_version;
    double chirp_level_offset = 0.0;
};

}  // namespace qor::gn2_priv
