// The device settings of the electrostatic family. On a pair the firmware version is the lower
// of the two speakers', so that an update is offered while either needs it.

#include <string>
#include <vector>

#include "device/basic_property_impl.h"
#include "profiles/electrostatic/sc_esl.h"

namespace qor {

namespace {

constexpr auto QOR_EQ = property_name("qor_eq");
constexpr auto QOR_VAL = property_name("qor_val");
constexpr auto FIRMWARE_VERSION = property_name("firmware_version");
constexpr auto SUPPORTS_QOR_MOBILE = property_name("supports_qor_mobile");

}  // namespace

std::vector<std::string_view> sc_esl::property_names() const {
    return {QOR_EQ, QOR_VAL, FIRMWARE_VERSION, SUPPORTS_QOR_MOBILE};
}

std::shared_ptr<target_property> sc_esl::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == QOR_EQ) {
        auto p = std::make_shared<basic_property_impl>(QOR_EQ, "QOREN", B::boolean_checker);
        p->set_must_succeed(true);
        return p;
    }
    if (name == QOR_VAL) return make_readonly_boolean_property(QOR_VAL, "QORVAL");
    if (name == FIRMWARE_VERSION) {
        if (paired) {
            return std::make_shared<synced_version_t_property_impl>(
                FIRMWARE_VERSION, std::vector<std::string>{std::string(partner_prefix) + "IDS", "IDS"});
        }
        auto p = std::make_shared<basic_property_impl>(FIRMWARE_VERSION, "IDS", B::version_checker);
        p->set_must_succeed(true);
        return p;
    }
    if (name == SUPPORTS_QOR_MOBILE) return make_static_property(SUPPORTS_QOR_MOBILE, false, false);
    return nullptr;
}

}  // namespace qor
