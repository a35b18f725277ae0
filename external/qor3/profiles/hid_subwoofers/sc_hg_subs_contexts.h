#pragma once
// The HID subwoofers' contexts. The measurement configuration is the older USB subwoofers' own
// (one profile, the Subwoofer, the number of positions); the quick measurement plays the tone.

#include <memory>
#include <vector>

#include "device/quick_measurement_context.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_contexts.h"

namespace qor::sc_hg_subs_detail {

using measurement_context_implementation = usb_subs_detail::measurement_context_implementation;

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    std::vector<speaker_profile const*> get_profiles() const override;
    // The device cannot say whether it holds a correction: the switch is never offered.
    bool can_apply_correction(speaker_profile const*) const override { return false; }
    double get_chirp_level_offset() const override { return 0.0; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    // Nothing to prepare.
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // The tone stopped: the run leaves nothing else to undo.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;
};

}  // namespace qor::sc_hg_subs_detail
