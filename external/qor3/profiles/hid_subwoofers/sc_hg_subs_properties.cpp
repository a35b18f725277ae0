// The device settings of the HID subwoofers: the older USB subwoofers' own.

#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_properties.h"

namespace qor {

std::vector<std::string_view> sc_hg_subs::property_names() const { return usb_subs_detail::property_names(); }

std::shared_ptr<target_property> sc_hg_subs::lookup_property(std::string_view name) const {
    return usb_subs_detail::lookup_property(name);
}

}  // namespace qor
