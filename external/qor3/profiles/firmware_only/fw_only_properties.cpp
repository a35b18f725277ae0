// The firmware-only family's one property: the firmware version.

#include "device/basic_property_impl.h"
#include "profiles/common/property_names.h"
#include "profiles/firmware_only/fw_only.h"

namespace qor {

// Keep this list in step with lookup_property, which answers for exactly this name.
std::vector<std::string_view> fw_only::property_names() const { return {shared_property::firmware_version}; }

// Each call makes a new property object, so callers share no state through it; a name that is not
// listed gives null.
std::shared_ptr<target_property> fw_only::lookup_property(std::string_view name) const {
    if (name == shared_property::firmware_version) {
        return std::make_shared<basic_property_impl>(shared_property::firmware_version, "IDS",
                                                     base_basic_property_impl::version_checker);
    }
    return nullptr;
}

}  // namespace qor
