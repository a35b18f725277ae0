// The device settings of the speaker pair. They always address the connected speaker: the
// codes are never prefixed.

#include "device/basic_property_impl.h"
#include "profiles/common/property_names.h"
#include "profiles/speaker_pair/tallow_55k.h"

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
constexpr auto PASSCODE = property_name("passcode");
constexpr auto FACTORY_DEFAULTS = property_name("factory_defaults");
constexpr auto PROGRAMMED_SERIAL_NUMBER = property_name("programmed_serial_number");

std::shared_ptr<target_property> over(std::string_view name, std::string_view code, checker_t const& checker) {
    auto p = std::make_shared<basic_property_impl>(name, code, checker);
    p->set_must_succeed(true);
    return p;
}

}  // namespace

std::vector<std::string_view> tallow_55k::property_names() const {
    return {shared_property::qor_eq,         shared_property::qor_val,        shared_property::supports_qor_mobile,
            shared_property::firmware_version, MASTER_VOLUME, shared_property::qor_eq,
            TONE_SWEEP_STATE, TONE_SWEEP_FREQUENCY, LISTENING_MODE,
            LOW_PASS_STATE, LOW_PASS_FREQUENCY, LOW_PASS_ORDER,
            PHASE,          POLARITY,       LOWBASS,
            FRIENDLY_NAME,  PASSCODE,       FACTORY_DEFAULTS,
            PROGRAMMED_SERIAL_NUMBER};
}

std::shared_ptr<target_property> tallow_55k::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == shared_property::qor_eq) return over(shared_property::qor_eq, "QOREN", B::boolean_checker);
    if (name == shared_property::qor_val) return make_readonly_boolean_property(shared_property::qor_val, "QORVAL");
    if (name == shared_property::supports_qor_mobile) return make_static_property(shared_property::supports_qor_mobile, false, false);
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
    // The property's name alone makes it a secret and keeps unsafe values off the wire.
    if (name == PASSCODE) return over(PASSCODE, "SPC", B::string_checker);
    if (name == FACTORY_DEFAULTS) return over(FACTORY_DEFAULTS, "FAC", B::boolean_checker);
    if (name == PROGRAMMED_SERIAL_NUMBER) return over(PROGRAMMED_SERIAL_NUMBER, "IDN", B::string_checker);
    return nullptr;
}

}  // namespace qor
