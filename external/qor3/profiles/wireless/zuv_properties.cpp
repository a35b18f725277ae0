// The device settings of the wireless family.

#include "device/basic_property_impl.h"
#include "profiles/wireless/qoren_target_property_boolean.h"
#include "profiles/wireless/zuv_base.h"

namespace qor {

namespace {

constexpr auto QOR_EQ = property_name("qor_eq");
constexpr auto QOR_VAL = property_name("qor_val");
constexpr auto FIRMWARE_VERSION = property_name("firmware_version");
constexpr auto SUPPORTS_QOR_MOBILE = property_name("supports_qor_mobile");

}  // namespace

std::vector<std::string_view> ZuvBase::property_names() const {
    return {QOR_EQ, QOR_VAL, FIRMWARE_VERSION, SUPPORTS_QOR_MOBILE};
}

std::shared_ptr<target_property> ZuvBase::lookup_property(std::string_view name) const {
    if (name == QOR_EQ) return std::make_shared<qoren_target_property_boolean>();
    if (name == QOR_VAL) return make_readonly_boolean_property(QOR_VAL, "QORVAL");
    if (name == FIRMWARE_VERSION) {
        auto p = std::make_shared<basic_property_impl>(FIRMWARE_VERSION, "IDS",
                                                       base_basic_property_impl::version_checker);
        p->set_must_succeed(true);
        return p;
    }
    if (name == SUPPORTS_QOR_MOBILE) return make_static_property(SUPPORTS_QOR_MOBILE, true, false);
    return nullptr;
}

}  // namespace qor
