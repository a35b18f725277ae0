// The device settings of the speaker pair. They always address the connected speaker: the
// codes are never prefixed.

#include "device/basic_property_impl.h"
#include "profiles/speaker_pair/tallow_55k.h"

namespace qor {

namespace {

using checker_t = base_basic_property_impl::checker_t;

constexpr auto QOR_EQ = property_name("qor_eq");
constexpr auto QOR_VAL = property_name("qor_val");
constexpr auto SUPPORTS_QOR_MOBILE = property_name("supports_qor_mobile");
constexpr auto FIRMWARE_VERSION = property_name("firmware_version");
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
    return {QOR_EQ,         QOR_VAL,        SUPPORTS_QOR_MOBILE,
            FIRMWARE_VERSION, MASTER_VOLUME, QOR_EQ,
            TONE_SWEEP_STATE, TONE_SWEEP_FREQUENCY, LISTENING_MODE,
            LOW_PASS_STATE, LOW_PASS_FREQUENCY, LOW_PASS_ORDER,
            PHASE,          POLARITY,       LOWBASS,
            FRIENDLY_NAME,  PASSCODE,       FACTORY_DEFAULTS,
            PROGRAMMED_SERIAL_NUMBER};
}

std::shared_ptr<target_property> tallow_55k::lookup_property(std::string_view name) const {
    using B = base_basic_property_impl;
    if (name == QOR_EQ) return over(QOR_EQ, "QOREN", B::boolean_checker);
    if (name == QOR_VAL) return make_readonly_boolean_property(QOR_VAL, "QORVAL");
    if (name == SUPPORTS_QOR_MOBILE) return make_static_property(SUPPORTS_QOR_MOBILE, false, false);
    if (name == FIRMWARE_VERSION) return over(FIRMWARE_VERSION, "IDS", B::version_checker);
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
