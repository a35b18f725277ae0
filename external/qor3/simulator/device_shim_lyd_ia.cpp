#include "simulator/device_shim_lyd_ia.h"

#include <string_view>
#include <utility>

namespace qor::device_shim {

namespace {

constexpr int PROFILE_COUNT = 4;
constexpr int LEVEL_SPEAKERS = 4;
constexpr int DISTANCE_SPEAKERS = 4;
constexpr int CROSSOVER_SPEAKERS = 3;
constexpr int PHASE_SPEAKERS = 2;

// Puts "{prefix}{p}{s}" = value for every profile p and every speaker s below speakers.
void fill_table(nlohmann::json& s, const std::string& prefix, int speakers, const char* value) {
    for (int p = 0; p < PROFILE_COUNT; ++p) {
        for (int speaker = 0; speaker < speakers; ++speaker) {
            s[prefix + std::to_string(p) + std::to_string(speaker)] = value;
        }
    }
}

void put_volatile_keys(nlohmann::json& s) {
    for (const char* key : {"CTRL", "QORSAV", "QORENS", "QORMEN", "QORPRC", "QORCRP", "PRGS1"}) {
        s[key] = "0";
    }
    s["PRGB1"] = "";
    s["PRGF1"] = "";
    s["QORCLS"] = "0";
}

// A set of `key` that stores any value; one beginning with '1' also sets "QORVAL" to `flag`
// when the state has that key.
set_handler upload_step(nlohmann::json& s, const char* flag) {
    return [&s, flag](state_entry entry, std::string_view, std::string_view, std::string_view value,
                      reply_list& replies) {
        if (!value.empty() && value.front() == '1') {
            const auto valid = s.find("QORVAL");
            if (valid != s.end()) {
                *valid = flag;
            }
        }
        // The find above may not invalidate entry: nlohmann's object is a std::map.
        *entry = std::string(value);
        replies.emplace_back(";");
        return true;
    };
}

}  // namespace

nlohmann::json make_lyd_ia_default_state() {
    nlohmann::json s = nlohmann::json::object();
    s[KEY_STYLE] = "lyd_pre";
    s[KEY_FRIENDLY_NAME] = "Demo";
    s[KEY_BRAND_NAME] = "Verrin";
    s[KEY_MODEL_NAME] = LYD_IA_DEMO_MODEL_CODE;
    s[KEY_SERIAL_NUMBER] = "DEMO";
    s["IDS"] = "42.0.0";
    s["IDF"] = s[KEY_FRIENDLY_NAME];
    s["IDN"] = s[KEY_SERIAL_NUMBER];

    s["Z1POW"] = "0";
    s["Z1VOL"] = "-30";
    s["Z1MUT"] = "0";
    s["Z1INP"] = "1";
    s["Z1ALM"] = "7";
    s["Z1SMD"] = "0";
    s["Z1TON0"] = "0.0";
    s["Z1TON1"] = "0.0";
    s["Z1LEV0"] = "0.0";
    s["Z1SIM"] = "00";

    s["QORVAL"] = "1";
    s["QOREN"] = "0";

    s["ICN"] = "3";
    s["ISN01"] = "Phono(MM)";
    s["ISN02"] = "USB";
    s["ISN03"] = "Link";

    for (int p = 0; p < PROFILE_COUNT; ++p) {
        s["QORSM" + std::to_string(p)] = "0";
        s["QORPNM" + std::to_string(p)] = "Profile" + std::to_string(p + 1);
    }
    fill_table(s, "QORSLS", LEVEL_SPEAKERS, "0.0");
    s["QORSUMS"] = "0";
    fill_table(s, "QORSDS", DISTANCE_SPEAKERS, "0");
    fill_table(s, "QORXOS", CROSSOVER_SPEAKERS, "80");
    // The phase and polarity the upload writes for the two main outputs; without them an upload
    // with phase filters would be refused.
    fill_table(s, "QORSPH", PHASE_SPEAKERS, "0");
    fill_table(s, "QORSPO", PHASE_SPEAKERS, "0");
    s["QORUPL"] = "";
    s["QORNAM"] = "";

    put_volatile_keys(s);
    return s;
}

device_shim_lyd_ia::device_shim_lyd_ia(std::string path, std::istream&& input)
    : device_shim(std::move(path), std::move(input), make_lyd_ia_default_state()) {
    register_handlers();
    start();
}

device_shim_lyd_ia::~device_shim_lyd_ia() {
    shutdown();
}

void device_shim_lyd_ia::register_handlers() {
    set_handlers["PRGS1"] = upload_step(state(), "0");
    set_handlers["PRGF1"] = upload_step(state(), "1");
}

void device_shim_lyd_ia::reset(nlohmann::json& s) {
    put_volatile_keys(s);
}

}  // namespace qor::device_shim
