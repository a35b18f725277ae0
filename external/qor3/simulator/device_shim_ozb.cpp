/*
 * Gives the base key/value device a passcode check, a factory reset and a frequency that advances
 * with time. Setting "TSS" to "1" notes the time in last_step_, and tick then moves "TSF" on by
 * one for each half second passed and announces it. "CPC" records whether the passcode in "SPC"
 * has been proved, and reset decides it afresh. Handlers and tick share the state and last_step_
 * without locking, because the base holds its mutex around them.
 */
#include "simulator/device_shim_ozb.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "simulator/decimal_text.h"
#include "simulator/ozb_demo_models.h"

namespace qor::device_shim {

namespace {

constexpr auto SWEEP_STEP = std::chrono::milliseconds(500);
// One millisecond above SWEEP_STEP, so the division in tick yields at least one step whenever it
// is reached.
constexpr auto SWEEP_MIN_ELAPSED = std::chrono::milliseconds(501);
constexpr std::uint64_t SWEEP_LOWEST = 20;
constexpr std::uint64_t SWEEP_HIGHEST = 119;

// Must come before the kind is used as an index: a value outside 0 to 4 becomes 0 and cannot reach
// past the model table.
OZB_TYPES normalised(OZB_TYPES kind) {
    return (kind < OZB_SELCOURT || kind > OZB_HOLMUND_THIRD) ? OZB_SELCOURT : kind;
}

// A value that is not a string counts as a passcode, so it leaves the device locked.
bool is_no_passcode(const nlohmann::json& value) {
    return value.is_string() &&
           (value.get_ref<const std::string&>().empty() ||
            value.get_ref<const std::string&>() == OZB_NO_PASSCODE);
}

}  // namespace

nlohmann::json make_ozb_default_state(OZB_TYPES kind) {
    kind = normalised(kind);
    const bool selcourt = kind == OZB_SELCOURT || kind == OZB_SELCOURT_SECOND;
    // Kinds 0 and 1 start at "-30", the other three at "40". The volume scale does not follow the
    // brand.
    const bool negative_volume = kind == OZB_SELCOURT || kind == OZB_HOLMUND;

    nlohmann::json s = nlohmann::json::object();
    s[KEY_STYLE] = "ozb_subs";
    s[KEY_FRIENDLY_NAME] = "Demo";
    s[KEY_BRAND_NAME] = selcourt ? "Selcourt" : "Holmund";
    s[KEY_MODEL_NAME] = std::string(OZB_DEMO_MODEL_CODES[static_cast<std::size_t>(kind)]);
    s["VOL"] = negative_volume ? "-30" : "40";
    s[KEY_SERIAL_NUMBER] = "DEMO";
    s["IDS"] = "42.0.0";
    s["Z1POW"] = "1";
    for (const char* key : {"CTRL", "QORMEN", "QORPRC", "QORCRP"}) {
        s[key] = "0";
    }
    s["QOREN"] = "1";
    s["QORVAL"] = "1";
    s["TSS"] = "0";
    s["TSF"] = "20";
    s["LMD"] = "0";
    s["LPS"] = "1";
    s["LPF"] = "120";
    s["LPO"] = "3";
    s["PHA"] = "0";
    s["POL"] = "0";
    s["SLO"] = "0";
    s["LBS"] = "0";
    s["IDF"] = s[KEY_FRIENDLY_NAME];
    s["SPC"] = std::string(OZB_NO_PASSCODE);
    s["FAC"] = "0";
    s["IDN"] = s[KEY_SERIAL_NUMBER];
    s["PRGS1"] = "0";
    s["PRGB1"] = "";
    s["PRGF1"] = "";
    s["QORCLS"] = "0";
    // Derived from "SPC", which must therefore be set earlier.
    s["CPC"] = is_no_passcode(s["SPC"]) ? "1" : "0";
    return s;
}

// last_step_ is initialised by calling clock_, so clock_ must stay declared before it. An empty
// clock is replaced by the steady clock first, as calling an empty function would throw.
device_shim_ozb::device_shim_ozb(std::string path, OZB_TYPES kind, std::istream&& input,
                                 clock_function clock)
    : device_shim(std::move(path), std::move(input), make_ozb_default_state(kind)),
      kind_(kind),
      clock_(clock ? std::move(clock) : clock_function([] { return clock_type::now(); })),
      last_step_(now()) {
    // No connection has proved the passcode yet, whatever the saved state says.
    reset(state());
    // The handler maps have no lock against registration, so they are filled before the worker
    // starts.
    register_handlers();
    start();
}

device_shim_ozb::~device_shim_ozb() {
    // The worker has to be joined here: after this body clock_ is destroyed and virtual calls no
    // longer reach this class's tick.
    shutdown();
}

void device_shim_ozb::register_handlers() {
    set_handlers["TSS"] = [this](state_entry entry, std::string_view, std::string_view present,
                                 std::string_view value, reply_list& replies) {
        if (value != "0" && value != "1" && value != "2") {
            return false;
        }
        // Only a change to "1" restarts the timing. Repeating "1" during a sweep does not delay
        // its next step.
        if (value == "1" && value != present) {
            last_step_ = now();
        }
        *entry = std::string(value);
        replies.emplace_back(";");
        return true;
    };
    set_handlers["SPC"] = [](state_entry entry, std::string_view, std::string_view,
                             std::string_view value, reply_list& replies) {
        // Four bytes of any kind are accepted. "CPC" is not touched, so a proved passcode stays
        // proved until the next reset.
        if (value.size() != 4) {
            return false;
        }
        *entry = std::string(value);
        replies.emplace_back(";");
        return true;
    };
    // The value is '1' followed by the passcode: with "SPC" at "1234", "CPC11234" is accepted and
    // stores just "1".
    set_handlers["CPC"] = [this](state_entry entry, std::string_view, std::string_view,
                                 std::string_view value, reply_list& replies) {
        if (value.empty() || value.front() != '1') {
            return false;
        }
        // A passcode kept in some other form than a string matches nothing.
        const auto passcode = state().find("SPC");
        if (passcode == state().end() || !passcode->is_string() ||
            value.substr(1) != passcode->get_ref<const std::string&>()) {
            return false;
        }
        *entry = "1";
        replies.emplace_back(";");
        return true;
    };
    set_handlers["FAC"] = [this](state_entry entry, std::string_view, std::string_view,
                                 std::string_view value, reply_list& replies) {
        if (value == "0") {
            replies.emplace_back(";");
            return true;
        }
        if (value != "1") {
            return false;
        }
        *entry = "1";
        // The acknowledgement goes first, ahead of the messages for the keys the reset changes.
        replies.emplace_back(";");
        factory_reset(replies);
        return true;
    };
}

// Restores and announces only what differs: "VOL" at "-20" with default "-30" gives "VOL-30;", and
// a key already at its default gives nothing. Keys unknown to the defaults are left alone, and
// "FAC" keeps the "1" its handler stored.
void device_shim_ozb::factory_reset(reply_list& replies) {
    auto& s = state();
    for (const auto& [key, value] : defaults().items()) {
        if (key == "FAC") {
            continue;
        }
        auto present = s.find(key);
        if (present != s.end() && *present == value) {
            continue;
        }
        s[key] = value;
        replies.push_back(key + value.get<std::string>() + ";");
    }
}

// With a passcode set, "CPC" falls back to "0", so each new connection must prove it again.
// Without one it is "1" at once.
void device_shim_ozb::reset(nlohmann::json& s) {
    const auto passcode = s.find("SPC");
    s["CPC"] = (passcode == s.end() || is_no_passcode(*passcode)) ? "1" : "0";
}

void device_shim_ozb::tick(reply_list& replies) {
    auto& s = state();
    const auto is_one = [&s](const char* key) {
        const auto it = s.find(key);
        return it != s.end() && it->is_string() && it->get_ref<const std::string&>() == "1";
    };
    if (!is_one("Z1POW") || !is_one("TSS")) {
        return;
    }
    const auto current = now();
    const auto elapsed = current - last_step_;
    if (elapsed < SWEEP_MIN_ELAPSED) {
        return;
    }
    // Updated before "TSF" is read, so an unreadable frequency is retried only after another
    // interval. The remainder is not carried over: 1200 ms give two steps and the last 200 ms are
    // dropped.
    last_step_ = current;

    const auto frequency = s.find("TSF");
    if (frequency == s.end() || !frequency->is_string()) {
        return;
    }
    const auto start = parse_unsigned_32(frequency->get_ref<const std::string&>());
    if (!start) {
        return;
    }
    // In 64 bits, so that the largest 32-bit frequency plus the steps cannot wrap around.
    std::uint64_t next = *start + static_cast<std::uint64_t>(elapsed / SWEEP_STEP);
    // From 118 one step gives 119, which is kept; from 119 it gives 120, which becomes 20. A start
    // below 20 simply counts upwards.
    if (next > SWEEP_HIGHEST) {
        next = SWEEP_LOWEST;
    }
    const std::string text = std::to_string(next);
    *frequency = text;
    replies.push_back("TSF" + text + ";");
}

}  // namespace qor::device_shim
