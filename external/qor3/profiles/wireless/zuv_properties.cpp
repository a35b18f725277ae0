// The device settings of the wireless family.

#include "device/basic_property_impl.h"
#include "profiles/common/property_names.h"
#include "profiles/wireless/zuv_base.h"
#include "profiles/wireless/zuv_qoren_target_property_boolean.h"

namespace qor {

namespace {

}  // namespace

// Keep this list in step with lookup_property: a name listed here without a branch there would
// resolve to null.
std::vector<std::string_view> ZuvBase::property_names() const {
    return {shared_property::qor_eq, shared_property::qor_val, shared_property::firmware_version, shared_property::supports_qor_mobile};
}

// Names are compared one after another and an unknown one gives null, so callers must check the
// result. The correction switch and the firmware version are new objects on each call, so a value
// cached in one is not seen through another.
std::shared_ptr<target_property> ZuvBase::lookup_property(std::string_view name) const {
    if (name == shared_property::qor_eq) return std::make_shared<qoren_target_property_boolean>();
    if (name == shared_property::qor_val) return make_readonly_boolean_property(shared_property::qor_val, "QORVAL");
    if (name == shared_property::firmware_version) {
        auto p = std::make_shared<basic_property_impl>(shared_property::firmware_version, "IDS",
                                                       base_basic_property_impl::version_checker);
        p->set_must_succeed(true);
        return p;
    }
    // Unlike the other three, this one is given no command code, only a fixed value of true.
    if (name == shared_property::supports_qor_mobile) return make_static_property(shared_property::supports_qor_mobile, true, false);
    return nullptr;
}

}  // namespace qor
