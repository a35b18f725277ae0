// The device settings of the older USB subwoofers: values the program holds, none sent.

#include "profiles/legacy_usb_subwoofers/usb_subs_properties.h"

#include "device/basic_property_impl.h"
#include "foundation/version.h"
#include "profiles/common/property_names.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"

namespace qor {

namespace {

}  // namespace

// Each name listed here has a matching branch in lookup_property(); keep the two in step, or a
// listed name would look up as null.
std::vector<std::string_view> usb_subs_detail::property_names() {
    return {shared_property::qor_eq, shared_property::qor_val, shared_property::firmware_version, shared_property::supports_qor_mobile};
}

std::shared_ptr<target_property> usb_subs_detail::lookup_property(std::string_view name) {
    if (name == shared_property::qor_eq) return make_static_property(shared_property::qor_eq, false, true);
    if (name == shared_property::qor_val) return make_static_property(shared_property::qor_val, true, false);
    // The version is a fixed 0.0.1 and does not come from the device, so it must not be used to
    // tell devices or firmware apart.
    if (name == shared_property::firmware_version) return make_static_property_impl(shared_property::firmware_version, version_t{0, 0, 1}, false);
    // The devices have no companion application.
    if (name == shared_property::supports_qor_mobile) return make_static_property(shared_property::supports_qor_mobile, false, false);
    return nullptr;
}

std::vector<std::string_view> usb_subs::property_names() const { return usb_subs_detail::property_names(); }

// Forwards to the free function, which needs no model object and so can serve other profiles too.
// The namespace qualifier is required, because the unqualified name would resolve to this member.
std::shared_ptr<target_property> usb_subs::lookup_property(std::string_view name) const {
    return usb_subs_detail::lookup_property(name);
}

}  // namespace qor
