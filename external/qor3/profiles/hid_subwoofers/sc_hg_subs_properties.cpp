// The device settings of the HID subwoofers: values the program holds, none sent.

#include "device/basic_property_impl.h"
#include "foundation/version.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"

namespace qor {

namespace {

constexpr auto QOR_EQ = property_name("qor_eq");
constexpr auto QOR_VAL = property_name("qor_val");
constexpr auto FIRMWARE_VERSION = property_name("firmware_version");
constexpr auto SUPPORTS_QOR_MOBILE = property_name("supports_qor_mobile");

}  // namespace

std::vector<std::string_view> sc_hg_subs::property_names() const {
    return {QOR_EQ, QOR_VAL, FIRMWARE_VERSION, SUPPORTS_QOR_MOBILE};
}

std::shared_ptr<target_property> sc_hg_subs::lookup_property(std::string_view name) const {
    if (name == QOR_EQ) return make_static_property(QOR_EQ, false, true);
    if (name == QOR_VAL) return make_static_property(QOR_VAL, true, false);
    if (name == FIRMWARE_VERSION) return make_static_property_impl(FIRMWARE_VERSION, version_t{0, 0, 1}, false);
    if (name == SUPPORTS_QOR_MOBILE) return make_static_property(SUPPORTS_QOR_MOBILE, false, false);
    return nullptr;
}

}  // namespace qor
