#pragma once
// A device profile for the tool procedures' tests: the firmware version under "IDS", and the
// firmware and pairing managers the test hands in.

#include <memory>
#include <string>

#include "device/basic_property_impl.h"
#include "support/profiles/stand_in_profile.h"

namespace qor::test {

class tool_test_profile : public stand_in_profile {
public:
    using stand_in_profile::stand_in_profile;

    std::vector<std::string_view> property_names() const override { return {property_name("firmware_version")}; }
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override {
        if (name != property_name("firmware_version")) {
            return nullptr;
        }
        return std::make_shared<readonly_property_impl>(property_name("firmware_version"), "IDS",
                                                        base_basic_property_impl::version_checker);
    }
};

}  // namespace qor::test
