// Commands of the HID subwoofers around a measurement: the device needs no preparation nor
// exclusive control, and plays its tone for the subwoofer alone.

#include "device/basic_command_generator.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/hid_subwoofers/sc_hg_subs_contexts.h"
#include "profiles/hid_subwoofers/sc_hg_subs_reports.h"

namespace qor {

std::pair<target_profile::generator, std::unique_ptr<measurement_context>> sc_hg_subs::pre_measurement_commands()
    const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<sc_hg_subs_detail::measurement_context_implementation>()};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
sc_hg_subs::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<sc_hg_subs_detail::quick_measurement_context_implementation>()};
}

target_profile::generator sc_hg_subs::chirp_commands(measurement_context const&, speaker const* spkr, bool) const {
    if (auto g = sc_hg_subs_detail::tone_for(spkr)) {
        return g;
    }
    // Nothing to play for another speaker, but still a generator.
    return std::make_unique<basic_command_generator>();
}

target_profile::generator sc_hg_subs::exclusive_control_commands(bool, bool, measurement_context const*) const {
    return std::make_unique<basic_command_generator>();
}

}  // namespace qor
