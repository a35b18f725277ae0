// The device settings of the subwoofer family: the property names it answers to and the command
// behind each.

#include "device/basic_command_generator.h"
#include "device/basic_property_impl.h"
#include "foundation/version.h"
#include "profiles/common/property_names.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor {

namespace {

using checker_t = base_basic_property_impl::checker_t;

constexpr auto MASTER_VOLUME = property_name("master_volume");
constexpr auto TONE_SWEEP_STATE = property_name("tone_sweep_state");
constexpr auto TONE_SWEEP_FREQUENCY = property_name("tone_sweep_frequency");
constexpr auto LISTENING_MODE = property_name("listening_mode");
constexpr auto LOW_PASS_STATE = property_name("low_pass_state");
constexpr auto LOW_PASS_FREQUENCY = property_name("low_pass_frequency");
constexpr auto LOW_PASS_ORDER = property_name("low_pass_order");
constexpr auto PHASE = property_name("phase");
constexpr auto POLARITY = property_name("polarity");
constexpr auto LOWBASS = property_name("lowbass");
constexpr auto FRIENDLY_NAME = property_name("friendly_name");
constexpr auto CHECK_PASSCODE = property_name("check_passcode");
constexpr auto PASSCODE = property_name("passcode");
constexpr auto FACTORY_DEFAULTS = property_name("factory_defaults");
constexpr auto PROGRAMMED_SERIAL_NUMBER = property_name("programmed_serial_number");
constexpr auto SUPPORTS_TOUCH_PANEL_LOCKOUT = property_name("supports_touch_panel_lockout_as_of_version");
constexpr auto TOUCH_PANEL_LOCKOUT = property_name("touch_panel_lockout");
constexpr auto USES_PERCENT_VOLUME = property_name("uses_percent_volume");

constexpr std::string_view touch_panel_lockout_version = "1.1.102";

// The passcode state: exactly one character, kept as text.
const checker_t passcode_state_checker = [](base_basic_property_impl& p, std::string_view, std::string_view reply) {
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

std::shared_ptr<target_property> over(std::string_view name, std::string_view code, checker_t const& checker) {
    auto p = std::make_shared<basic_property_impl>(name, code, checker);
    p->set_must_succeed(true);
    return p;
}

std::shared_ptr<target_property> secret(std::string_view name, std::string_view code, checker_t const& checker) {
    auto p = over(name, code, checker);
    p->set_sensitive(true);
    return p;
}

}  // namespace

std::vector<std::string_view> ozb_subs::property_names() const {
    return {shared_property::qor_eq,
            shared_property::qor_val,
            shared_property::supports_qor_mobile,
            shared_property::firmware_version,
            MASTER_VOLUME,
            shared_property::qor_eq,
            TONE_SWEEP_STATE,
            TONE_SWEEP_FREQUENCY,
            LISTENING_MODE,
            LOW_PASS_STATE,
            LOW_PASS_FREQUENCY,
            LOW_PASS_ORDER,
            PHASE,
            POLARITY,
            LOWBASS,
            FRIENDLY_NAME,
            CHECK_PASSCODE,
            PASSCODE,
            FACTORY_DEFAULTS,
            PROGRAMMED_SERIAL_NUMBER,
            SUPPORTS_TOUCH_PANEL_LOCKOUT,
            TOUCH_PANEL_LOCKOUT,
            USES_PERCENT_VOLUME};
}

std::shared_ptr<target_property> ozb_subs::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == shared_property::qor_eq) return over(shared_property::qor_eq, "QOREN", B::boolean_checker);
    if (name == shared_property::qor_val) return make_readonly_boolean_property(shared_property::qor_val, "QORVAL");
    if (name == shared_property::supports_qor_mobile) return make_static_property(shared_property::supports_qor_mobile, newer_dsp == 0, false);
    if (name == shared_property::firmware_version) return over(shared_property::firmware_version, "IDS", B::version_checker);
    if (name == MASTER_VOLUME) return over(MASTER_VOLUME, "VOL", B::int_checker);
    if (name == TONE_SWEEP_STATE) return over(TONE_SWEEP_STATE, "TSS", B::int_checker);
    if (name == TONE_SWEEP_FREQUENCY) return over(TONE_SWEEP_FREQUENCY, "TSF", B::int_checker);
    if (name == LISTENING_MODE) return over(LISTENING_MODE, "LMD", B::int_checker);
    if (name == LOW_PASS_STATE) return over(LOW_PASS_STATE, "LPS", B::int_checker);
    if (name == LOW_PASS_FREQUENCY) return over(LOW_PASS_FREQUENCY, "LPF", B::int_checker);
    if (name == LOW_PASS_ORDER) return over(LOW_PASS_ORDER, "LPO", B::int_checker);
    if (name == PHASE) return over(PHASE, "PHA", B::int_checker);
    if (name == POLARITY) return over(POLARITY, "POL", B::int_checker);
    if (name == LOWBASS) return over(LOWBASS, "LBS", B::int_checker);
    if (name == FRIENDLY_NAME) return over(FRIENDLY_NAME, "IDF", B::string_checker);
    if (name == CHECK_PASSCODE) return secret(CHECK_PASSCODE, "CPC", passcode_state_checker);
    if (name == PASSCODE) return secret(PASSCODE, "SPC", B::string_checker);
    if (name == FACTORY_DEFAULTS) {
        auto p = std::make_shared<factory_defaults_property>(FACTORY_DEFAULTS, "FAC", B::boolean_checker);
        p->set_must_succeed(true);
        return p;
    }
    if (name == PROGRAMMED_SERIAL_NUMBER) return over(PROGRAMMED_SERIAL_NUMBER, "IDN", B::string_checker);
    if (has_touch_panel_lockout) {
        if (name == SUPPORTS_TOUCH_PANEL_LOCKOUT) {
            return make_static_property_impl(SUPPORTS_TOUCH_PANEL_LOCKOUT, parse_version(touch_panel_lockout_version),
                                             false);
        }
        if (name == TOUCH_PANEL_LOCKOUT) return over(TOUCH_PANEL_LOCKOUT, "SLO", B::boolean_checker);
    }
    if (name == USES_PERCENT_VOLUME) return make_static_property(USES_PERCENT_VOLUME, newer_dsp == 1, false);
    return nullptr;
}

}  // namespace qor
