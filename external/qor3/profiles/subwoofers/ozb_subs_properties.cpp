// The device settings of the subwoofer family: the property names it answers to and the command
// behind each.

#include "device/basic_command_generator.h"
#include "device/basic_property_impl.h"
#include "foundation/version.h"
#include "profiles/common/property_names.h"
#include "profiles/common/subwoofer_settings.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor {

namespace {

using checker_t = base_basic_property_impl::checker_t;

constexpr auto CHECK_PASSCODE = property_name("check_passcode");
constexpr auto SUPPORTS_TOUCH_PANEL_LOCKOUT = property_name("supports_touch_panel_lockout_as_of_version");
constexpr auto TOUCH_PANEL_LOCKOUT = property_name("touch_panel_lockout");
constexpr auto USES_PERCENT_VOLUME = property_name("uses_percent_volume");

// Reported to callers as a fixed value by the models that have the lockout; nothing here compares
// it with the firmware the device is running.
constexpr std::string_view touch_panel_lockout_version = "1.1.102";

// The passcode state: exactly one character, kept as text.
const checker_t passcode_state_checker = [](base_basic_property_impl& p, std::string_view, std::string_view reply) {
    // Any single character is accepted, whatever it is: "0" passes, while an empty reply or "10"
    // fails. Failing before assign() leaves the property's previous value in place.
    if (reply.size() != 1) {
        return false;
    }
    p.assign(std::string(reply));
    return true;
};

// A factory reset puts the device's passcode back and the device announces it unasked; the
// engine must know that code is a secret before that announcement arrives.
class factory_defaults_property : public basic_property_impl {
public:
    using basic_property_impl::basic_property_impl;

    // Lets the base class build the usual command, then walks the generator and marks "SPC", the
    // code behind the passcode property, as sensitive on each basic_command in it. The marking has
    // to happen before the generator is returned, because the announcement can follow as soon as
    // the reset is sent. A null generator or one of another kind fails the cast and is returned as
    // it came.
    std::unique_ptr<command_generator> set_value(property_value v) override {
        auto g = basic_property_impl::set_value(std::move(v));
        if (auto* refs = dynamic_cast<ref_command_generator*>(g.get())) {
            for (auto& c : refs->commands) {
                if (auto* b = dynamic_cast<basic_command*>(c.get())) {
                    b->mark_sensitive("SPC");
                }
            }
        }
        return g;
    }
};

constexpr auto over = &subwoofer_setting::must_succeed;

// Adds the sensitive flag to a must-succeed property. Both passcode properties are built through
// here; one made with over() directly would lack the flag.
std::shared_ptr<target_property> secret(std::string_view name, std::string_view code, checker_t const& checker) {
    auto p = over(name, code, checker);
    p->set_sensitive(true);
    return p;
}

}  // namespace

// The list is the same for every model. On a model without the lockout the two lockout names are
// still listed, but lookup_property() skips their branch, so a caller walking this list must
// accept a null property.
std::vector<std::string_view> ozb_subs::property_names() const {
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
            CHECK_PASSCODE,
            shared_property::passcode,
            shared_property::factory_defaults,
            shared_property::programmed_serial_number,
            SUPPORTS_TOUCH_PANEL_LOCKOUT,
            TOUCH_PANEL_LOCKOUT,
            USES_PERCENT_VOLUME};
}

// The first match wins, so the order of the tests matters: names handled above the shared
// subwoofer lookup take precedence over it, and those below are reached just when it returns null.
std::shared_ptr<target_property> ozb_subs::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == shared_property::qor_eq) return over(shared_property::qor_eq, "QOREN", B::boolean_checker);
    if (name == shared_property::qor_val) return make_readonly_boolean_property(shared_property::qor_val, "QORVAL");
    // Answered from the model table without a device command: true with newer_dsp 0, false with 1.
    if (name == shared_property::supports_qor_mobile) return make_static_property(shared_property::supports_qor_mobile, newer_dsp == 0, false);
    if (name == shared_property::firmware_version) return over(shared_property::firmware_version, "IDS", B::version_checker);
    if (auto p = subwoofer_setting::lookup(name)) return p;
    if (name == CHECK_PASSCODE) return secret(CHECK_PASSCODE, "CPC", passcode_state_checker);
    if (name == shared_property::passcode) return secret(shared_property::passcode, "SPC", B::string_checker);
    if (name == shared_property::factory_defaults) {
        auto p =
            std::make_shared<factory_defaults_property>(shared_property::factory_defaults, "FAC", B::boolean_checker);
        // The subclass is made directly because over() takes no type to build, so the must-succeed
        // flag that over() would have given has to be set by hand.
        p->set_must_succeed(true);
        return p;
    }
    if (has_touch_panel_lockout) {
        if (name == SUPPORTS_TOUCH_PANEL_LOCKOUT) {
            return make_static_property_impl(SUPPORTS_TOUCH_PANEL_LOCKOUT, parse_version(touch_panel_lockout_version),
                                             false);
        }
        if (name == TOUCH_PANEL_LOCKOUT) return over(TOUCH_PANEL_LOCKOUT, "SLO", B::boolean_checker);
    }
    // Tests for exactly 1 where the contexts test for non-zero. The two agree because the model
    // table holds just 0 and 1; a third value would split them.
    if (name == USES_PERCENT_VOLUME) return make_static_property(USES_PERCENT_VOLUME, newer_dsp == 1, false);
    // An unknown name is reported as null, not as an error.
    return nullptr;
}

}  // namespace qor
