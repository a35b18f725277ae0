#pragma once
// Simulated speakers of the speaker-pair family: the test shim with the codes the family sends.
// The paired one reports BTPAIR 1 and answers every per-speaker code also with the "l" and "r"
// prefixes (its partner reached through it); the single one reports BTPAIR 0 and refuses a
// prefixed code, as a speaker without partner does. A state document overrides any key.

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fakes/test_shim.h"

namespace qor::test {

// The codes that act on one speaker, each of which a pair answers three times (the correction,
// the sweep, the tone and the firmware upload).
inline nlohmann::json speaker_pair_side_keys() {
    return {
        {"CTRL", "0"},   {"Z1POW", "0"}, {"QORMEN", "1"}, {"QORPRC", "1"}, {"QORCRP", "0"}, {"QORCLS", "0"},
        {"PRGS1", "0"},  {"PRGB1", ""},  {"PRGF11", ""},  {"TSS", "0"},
        // The firmware upload.
        {"PRGS0", "0"},  {"PRGB0", ""},  {"PRGF01", ""},
    };
}

inline nlohmann::json speaker_pair_keys(bool paired) {
    namespace ds = device_shim;
    nlohmann::json keys = {
        {ds::KEY_STYLE, "speaker_pair"}, {ds::KEY_FRIENDLY_NAME, "Den"}, {ds::KEY_BRAND_NAME, "Holmund"},
        {ds::KEY_MODEL_NAME, "T55K"},    {ds::KEY_SERIAL_NUMBER, "TL0001"},
        {"BTPAIR", paired ? "1" : "0"},  {"CHAN", "L"},                   {"IDS", "0.2.7000"},
        {"QORVAL", "1"},                 {"QOREN", "1"},                  {"VOL", "-20"},
        {"TSF", "40"},                   {"LMD", "0"},                    {"LPS", "0"},
        {"LPF", "80"},                   {"LPO", "2"},                    {"PHA", "0"},
        {"POL", "0"},                    {"LBS", "0"},                    {"IDF", "           Den"},
        {"SPC", "0000"},                 {"FAC", "0"},                    {"IDN", "TL0001"},
        {"BTRST", ""},
    };
    const nlohmann::json sides = speaker_pair_side_keys();
    for (auto const& [code, value] : sides.items()) {
        keys[code] = value;
        if (paired) {
            keys["l" + code] = value;
            keys["r" + code] = value;
        }
    }
    return keys;
}

// `state`: a JSON document whose keys win over the defaults.
inline std::shared_ptr<device_shim::test::test_shim> make_speaker_pair_speaker(
    bool paired, nlohmann::json const& state = nlohmann::json::object()) {
    return std::make_shared<device_shim::test::test_shim>("", std::istringstream(state.dump()),
                                                          speaker_pair_keys(paired), device_shim::test::shim_handlers{});
}

}  // namespace qor::test
