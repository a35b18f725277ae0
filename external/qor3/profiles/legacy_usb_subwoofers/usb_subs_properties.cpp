// The device settings of the older USB subwoofers: values the program holds, none sent.

#include "profiles/legacy_usb_subwoofers/usb_subs_properties.h"

#include "device/basic_property_impl.h"
#include "foundation/version.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"

namespace qor {

namespace {

constexpr auto QOR_EQ = property_name("qor_eq");
constexpr auto QOR_VAL = property_name("qor_val");
constexpr auto FIRMWARE_VERSION = property_name("firmware_version");
constexpr auto SUPPORTS_QOR_MOBILE = property_name("supports_qor_mobile");

}  // namespace

std::vector<std::string_view> usb_subs_detail::property_names() {
    return {QOR_EQ, QOR_VAL, FIRMWARE_VERSION, SUPPORTS_QOR_MOBILE};
}

std::shared_ptr<target_property> usb_subs_detail::lookup_property(std::string_view name) {
    if (name == QOR_EQ) return make_static_property(QOR_EQ, false, true);
    if (name == QOR_VAL) return make_static_property(QOR_VAL, true, false);
    if (name == FIRMWARE_VERSION) return make_static_property_impl(FIRMWARE_VERSION, version_t{0, 0, 1}, false);
    // The devices have no companion application.
    if (name == SUPPORTS_QOR_MOBILE) return make_static_property(SUPPORTS_QOR_MOBILE, false, false);
    return nullptr;
}

std::vector<std::string_view> usb_subs::property_names() const { return usb_subs_detail::property_names(); }

std::shared_ptr<target_property> usb_subs::lookup_property(std::string_view name) const {
    return usb_subs_detail::lookup_property(name);
}

}  // namespace qor
