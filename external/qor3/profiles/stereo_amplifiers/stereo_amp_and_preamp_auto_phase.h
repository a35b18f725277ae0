#pragma once
// The stereo amplifier family's automatic phase alignment: each subwoofer output is aligned
// with the front speakers it plays with at the fronts' crossover.

#include <memory>
#include <vector>

#include "device/auto_phase_manager.h"

namespace qor::lyd_amp_and_preamp {

// Stateless: one instance serves every model and connection.
class stereo_amp_and_preamp_auto_phase_manager : public auto_phase_manager {
public:
    static stereo_amp_and_preamp_auto_phase_manager const& instance();

    // Per enabled profile of the customisations, one item for each subwoofer output its
    // arrangement uses. A profile missing from the context's settings throws std::out_of_range.
    std::vector<auto_phase::item> items(measurement_context const& context,
                                        auto_phase::customizations_map const& customizations) const override;
    std::unique_ptr<command_generator> step_commands(auto_phase::measurement const& m) const override;
    std::unique_ptr<command_generator> uploaded_check_commands(measurement_context const& context,
                                                               bool& uploaded) const override;
};

}  // namespace qor::lyd_amp_and_preamp
