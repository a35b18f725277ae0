#pragma once
// The device settings that the subwoofer line's protocol answers to in the same way in each
// family that speaks it (the subwoofers and the speaker pair): the property over each one's code.
// Their names are in property_names.h.

#include <memory>
#include <string_view>

#include "device/basic_property_impl.h"
#include "device/target_property.h"
#include "profiles/common/property_names.h"

namespace qor::subwoofer_setting {

// A property over `code` whose failure fails the step that reads or writes it.
std::shared_ptr<target_property> must_succeed(std::string_view name, std::string_view code,
                                              base_basic_property_impl::checker_t const& checker);

// The property of one of those settings that every such family builds alike (all but the passcode
// and the factory reset); null for any other name.
std::shared_ptr<target_property> lookup(std::string_view name);

}  // namespace qor::subwoofer_setting
