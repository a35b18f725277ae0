// The device settings of the electrostatic family. On a pair the firmware version is the lower
// of the two speakers', so that an update is offered while either needs it.

#include <string>
#include <vector>

#include "device/basic_property_impl.h"
#include "profiles/common/property_names.h"
#include "profiles/electrostatic/sc_esl.h"

namespace qor {

namespace {

}  // namespace

std::vector<std::string_view> sc_esl::property_names() const {
    return {shared_property::qor_eq, shared_property::qor_val, shared_property::firmware_version, shared_property::supports_qor_mobile};
}

std::shared_ptr<target_property> sc_esl::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == shared_property::qor_eq) {
        auto p = std::make_shared<basic_property_impl>(shared_property::qor_eq, "QOREN", B::boolean_checker);
        p->set_must_succeed(true);
        return p;
    }
    if (name == shared_property::qor_val) return make_readonly_boolean_property(shared_property::qor_val, "QORVAL");
    if (name == shared_property::firmware_version) {
        if (paired) {
            return std::make_shared<synced_version_t_property_impl>(
                shared_property::firmware_version, std::vector<std::string>{std::string(partner_prefix) + "IDS", "IDS"});
        }
        auto p = std::make_shared<basic_property_impl>(shared_property::firmware_version, "IDS", B::version_checker);
        p->set_must_succeed(true);
        return p;
    }
    if (name == shared_property::supports_qor_mobile) return make_static_property(shared_property::supports_qor_mobile, false, false);
    return nullptr;
}

}  // namespace qor
