// The device settings of the multi-zone family. They address the device as a whole, so their
// codes carry no zone number.

#include "device/basic_property_impl.h"
#include "profiles/common/property_names.h"
#include "profiles/multizone_amplifiers/rzm.h"

namespace qor {

namespace {

}  // namespace

std::vector<std::string_view> rzm::property_names() const {
    return {shared_property::qor_eq, shared_property::qor_val, shared_property::firmware_version, shared_property::supports_qor_mobile};
}

std::shared_ptr<target_property> rzm::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == shared_property::qor_eq) return std::make_shared<basic_property_impl>(shared_property::qor_eq, "QOREN", B::boolean_checker);
    if (name == shared_property::qor_val) return make_readonly_boolean_property(shared_property::qor_val, "QORVAL");
    if (name == shared_property::firmware_version) return std::make_shared<basic_property_impl>(shared_property::firmware_version, "IDS", B::version_checker);
    if (name == shared_property::supports_qor_mobile) return make_static_property(shared_property::supports_qor_mobile, false, false);
    return nullptr;
}

}  // namespace qor
