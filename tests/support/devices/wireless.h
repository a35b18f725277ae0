#pragma once
// A simulated speaker of the wireless family: the test shim with the family's keys (subwoofer
// output, left/right switch, power, sweep, exclusive control, correction switch and the
// coefficient upload), answering the correction switch's query in the short form ("QOR1"), as
// some of these devices do. A state document overrides any key.

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fakes/test_shim.h"

namespace qor::test {

inline nlohmann::json wireless_speaker_keys(std::string const& model_code) {
    namespace ds = device_shim;
    return {
        {ds::KEY_STYLE, "wireless"},      {ds::KEY_FRIENDLY_NAME, "Lounge"}, {ds::KEY_BRAND_NAME, "Holmund"},
        {ds::KEY_MODEL_NAME, model_code}, {ds::KEY_SERIAL_NUMBER, "WL0001"}, {"IDS", "1.6.6894"},
        {"SUB", "0"},                     {"LSR", "0"},                      {"Z1POW", "0"},
        {"CTRL", "0"},                    {"QOREN", "1"},                    {"QORVAL", "0"},
        {"QORCRP", "0"},                  {"PRGS1", "0"},                    {"PRGB1", ""},
        {"PRGF1", ""},
    };
}

inline device_shim::test::shim_handlers wireless_speaker_handlers() {
    device_shim::test::shim_handlers h;
    h.queries["QOREN"] = [](device_shim::state_entry entry, std::string_view, std::string_view rest,
                            device_shim::reply_list& replies) {
        if (!rest.empty() || !entry->is_string()) {
            return false;
        }
        replies.push_back("QOR" + entry->get<std::string>() + ";");
        return true;
    };
    return h;
}

inline std::shared_ptr<device_shim::test::test_shim> make_wireless_speaker(
    std::string const& model_code, nlohmann::json const& state = nlohmann::json::object()) {
    return std::make_shared<device_shim::test::test_shim>("", std::istringstream(state.dump()),
                                                          wireless_speaker_keys(model_code),
                                                          wireless_speaker_handlers());
}

}  // namespace qor::test
