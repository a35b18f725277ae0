/*
 * Answers the whole profile interface with nulls and empty values, so that a test's profile
 * overrides just the calls its procedure makes. The exception is the capabilities record, a public
 * member that derived constructors and tests fill in directly.
 */
#pragma once
// A device profile with nothing to send, for tests of what the base profile and the registry do.

#include <nlohmann/json.hpp>

#include <string>

#include "device/base_target_profile.h"

namespace qor::test {

class stand_in_profile : public base_target_profile {
public:
    using base_target_profile::base_target_profile;

    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const&) const override {
        return nullptr;
    }
    nlohmann::json measurement_context_to_json(measurement_context const&) const override { return {}; }
    // Hands out a reference to the member below, so a change a test makes to caps shows through
    // references already taken, which last as long as the profile.
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override {
        // Both halves of the pair are null, so a profile whose test needs a measurement context
        // has to override this.
        return {};
    }
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override {
        return {};
    }
    generator chirp_commands(measurement_context const&, speaker const*, bool) const override { return nullptr; }
    generator power_on_commands() const override { return nullptr; }
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool, bool, measurement_context const*) const override { return nullptr; }
    generator upload_commands(std::string, measurement_context const*, upload_arguments const&) const override {
        return nullptr;
    }
    generator erase_commands() const override { return nullptr; }
    std::vector<std::string_view> property_names() const override { return {}; }
    std::shared_ptr<target_property> lookup_property(std::string_view) const override { return nullptr; }

    target_capabilities caps;
};

}  // namespace qor::test
