#pragma once
// The current receiver family's state for one quick measurement: the device's set-up read into
// a measurement context of the model type, whether the device holds a valid stored correction,
// and each profile's reference level. Every profile may be measured.

#include <memory>
#include <vector>

#include "device/command.h"
#include "device/quick_measurement_context.h"
#include "foundation/dictionary.h"
#include "profiles/current_receivers/vhk_gn4_measurement_context.h"

namespace qor::gn4_priv {

class vhk_gn4_quick_measurement_context : public quick_measurement_context {
public:
    explicit vhk_gn4_quick_measurement_context(gn4_model_type type);

    // The set-up queries, then each profile's reference level and last whether the stored
    // correction is valid. The context must outlive them.
    std::vector<std::shared_ptr<command>> build_queries();

    // Profile 1 alone on the two-channel model, else profiles 1 to 4.
    std::vector<speaker_profile const*> get_profiles() const override;
    // Whether the device reports its stored correction valid: then processing may be switched,
    // on every profile alike.
    bool can_apply_correction(speaker_profile const*) const override { return qor_valid; }
    double get_chirp_level_offset() const override { return context.get_chirp_level_offset(); }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    // The device's EQ and processing on with the profile's number, or both off (0).
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // The sweep stopped; EQ and processing stay as the set-up left them.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    vhk_gn4_measurement_context context;
    bool qor_valid = false;
    // Never resized after construction: the reference level queries point into it.
    dictionary<speaker_profile const*, double> reference_levels;
};

}  // namespace qor::gn4_priv
