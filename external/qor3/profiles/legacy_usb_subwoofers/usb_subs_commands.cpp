// Commands of the older USB subwoofers around a measurement: no preparation, the sweep and the
// mute as steps of the device's state, and exclusive control as leaving or entering normal
// operation.

#include "device/basic_command_generator.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_contexts.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_protocol.h"

namespace qor {

using usb_subs_detail::state_step;

// Hands back a generator with no commands rather than null, together with a new context holding
// the default five positions.
std::pair<target_profile::generator, std::unique_ptr<measurement_context>> usb_subs::pre_measurement_commands()
    const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<usb_subs_detail::measurement_context_implementation>()};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
usb_subs::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<usb_subs_detail::quick_measurement_context_implementation>()};
}

// Speakers are matched by address. "Not a speaker" silences the device, the plain subwoofer sweeps
// without the correction, and "QOR on" sweeps through it. The context and the distance-check flag
// have no influence.
target_profile::generator usb_subs::chirp_commands(measurement_context const&, speaker const* spkr, bool) const {
    state_step step{};
    if (spkr == basic_speaker::not_a_speaker()) {
        step = state_step::mute;
    } else if (spkr == basic_speaker::subwoofer()) {
        step = state_step::start_sweep;
    } else if (spkr == qor_on_speaker()) {
        step = state_step::start_sweep_with_eq;
    } else {
        // Any other speaker, null included, gets no generator, so callers must be ready for a null
        // result.
        return nullptr;
    }
    auto g = std::make_unique<basic_pcommand_generator>();
    usb_subs_detail::append_state_step(*g, step);
    return g;
}

target_profile::generator usb_subs::exclusive_control_commands(bool enter, bool, measurement_context const*) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    // Both directions first bring the device to normal operation, and only the final step differs.
    // An HS100 answering "S100" skips the switch, while one answering "LDR512" is sent "B;" first.
    // Entering then sends "t4;", and leaving sends "t1;" followed by "t0;".
    usb_subs_detail::append_normal_operation(*g, normal_mode_id, programming_mode_id,
                                             enter ? state_step::mute : state_step::leave_measurement);
    return g;
}

}  // namespace qor
