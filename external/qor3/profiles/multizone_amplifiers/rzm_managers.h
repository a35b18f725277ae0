#pragma once
// The multi-zone family's automatic phase and level managers. Both address the measured zone of
// the measurement context: the phase manager steps that zone's subwoofer against one of its main
// outputs, the level manager sets and reads that zone's sweep level.

#include <memory>
#include <vector>

#include "device/auto_managers.h"
#include "device/auto_phase_manager.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"

namespace qor::rzm_internal {

// Stateless: one instance serves every model.
class rzm_auto_phase_manager : public auto_phase_manager {
public:
    static rzm_auto_phase_manager const& instance();

    // One item for a measured zone with a subwoofer, none otherwise.
    std::vector<auto_phase::item> items(measurement_context const& context,
                                        auto_phase::customizations_map const& customizations) const override;
    std::unique_ptr<command_generator> step_commands(auto_phase::measurement const& m) const override;
    std::unique_ptr<command_generator> uploaded_check_commands(measurement_context const& context,
                                                               bool& uploaded) const override;
};

// Must not outlive the context it was made for.
class rzm_auto_level_manager : public auto_level_manager {
public:
    explicit rzm_auto_level_manager(measurement_context_implementation const* context) : context(context) {}

    std::unique_ptr<command_generator> chirp_level_commands(double const& level) const override;
    std::unique_ptr<command_generator> chirp_level_check(double& level) const override;

    measurement_context_implementation const* context;
};

}  // namespace qor::rzm_internal
