// The device settings of the multi-zone family. They address the device as a whole, so their
// codes carry no zone number.

#include "device/basic_property_impl.h"
#include "profiles/multizone_amplifiers/rzm.h"

namespace qor {

namespace {

constexpr auto QOR_EQ = property_name("qor_eq");
constexpr auto QOR_VAL = property_name("qor_val");
constexpr auto FIRMWARE_VERSION = property_name("firmware_version");
constexpr auto SUPPORTS_QOR_MOBILE = property_name("supports_qor_mobile");

}  // namespace

std::vector<std::string_view> rzm::property_names() const {
    return {QOR_EQ, QOR_VAL, FIRMWARE_VERSION, SUPPORTS_QOR_MOBILE};
}

std::shared_ptr<target_property> rzm::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == QOR_EQ) return std::make_shared<basic_property_impl>(QOR_EQ, "QOREN", B::boolean_checker);
    if (name == QOR_VAL) return make_readonly_boolean_property(QOR_VAL, "QORVAL");
    if (name == FIRMWARE_VERSION) return std::make_shared<basic_property_impl>(FIRMWARE_VERSION, "IDS", B::version_checker);
    if (name == SUPPORTS_QOR_MOBILE) return make_static_property(SUPPORTS_QOR_MOBILE, false, false);
    return nullptr;
}

}  // namespace qor
