#pragma once
// The device settings of the older USB subwoofers, which the HID subwoofers share: values the
// program holds, none sent.

#include <memory>
#include <string_view>
#include <vector>

#include "device/target_property.h"

namespace qor::usb_subs_detail {

std::vector<std::string_view> property_names();
// Null for a name the devices do not have.
std::shared_ptr<target_property> lookup_property(std::string_view name);

}  // namespace qor::usb_subs_detail
