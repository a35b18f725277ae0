// The device settings of the speaker pair. They always address the connected speaker: the
// codes are never prefixed.

#include "device/basic_property_impl.h"
#include "profiles/common/property_names.h"
#include "profiles/common/subwoofer_settings.h"
#include "profiles/speaker_pair/tallow_55k.h"

namespace qor {

namespace {

// Shorthand for the calls below, which pass a property name, the device code and the checker for
// its values.
constexpr auto over = &subwoofer_setting::must_succeed;

}  // namespace

// Listing a name does not create the property: lookup_property() has to resolve it, through its
// own branches or the shared subwoofer lookup.
std::vector<std::string_view> tallow_55k::property_names() const {
    return {shared_property::qor_eq,
            shared_property::qor_val,
            shared_property::supports_qor_mobile,
            shared_property::firmware_version,
            shared_property::master_volume,
            shared_property::qor_eq,
            shared_property::tone_sweep_state,
            shared_property::tone_sweep_frequency,
            shared_property::listening_mode,
            shared_property::low_pass_state,
            shared_property::low_pass_frequency,
            shared_property::low_pass_order,
            shared_property::phase,
            shared_property::polarity,
            shared_property::lowbass,
            shared_property::friendly_name,
            shared_property::passcode,
            shared_property::factory_defaults,
            shared_property::programmed_serial_number};
}

// Tries the names in order and returns at the first match. The branches ahead of the subwoofer
// lookup take precedence over it, while passcode and factory_defaults are reached only when it
// returns null.
std::shared_ptr<target_property> tallow_55k::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == shared_property::qor_eq) return over(shared_property::qor_eq, "QOREN", B::boolean_checker);
    if (name == shared_property::qor_val) return make_readonly_boolean_property(shared_property::qor_val, "QORVAL");
    // A fixed answer of false; no device code is involved.
    if (name == shared_property::supports_qor_mobile) return make_static_property(shared_property::supports_qor_mobile, false, false);
    if (name == shared_property::firmware_version) return over(shared_property::firmware_version, "IDS", B::version_checker);
    // A null result means the shared settings do not know the name, and the search goes on.
    if (auto p = subwoofer_setting::lookup(name)) return p;
    // The property's name alone makes it a secret and keeps unsafe values off the wire.
    if (name == shared_property::passcode) return over(shared_property::passcode, "SPC", B::string_checker);
    if (name == shared_property::factory_defaults) {
        return over(shared_property::factory_defaults, "FAC", B::boolean_checker);
    }
    // An unknown name gives a null pointer, which the caller has to test before use.
    return nullptr;
}

}  // namespace qor
