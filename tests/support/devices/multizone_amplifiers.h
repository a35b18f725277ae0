#pragma once
// A simulated four-zone amplifier of the multi-zone family: the test shim with the family's
// zone-numbered keys (zone N's bridging, input mode, subwoofer, name, sweep level, correction
// flags, power, sweep and exclusive control), "Z0POW" and "CTRL0" for the whole device, and
// the device-wide keys of its properties. Every zone starts as an unbridged stereo zone
// without subwoofer named "Zone N"; a state document overrides any key.

#include <memory>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/fakes/test_shim.h"

namespace qor::test {

inline constexpr int four_zones = 4;

inline nlohmann::json four_zone_amplifier_keys(std::string const& model_code = "VMZ4") {
    namespace ds = device_shim;
    nlohmann::json keys = {
        {ds::KEY_STYLE, "multizone"},     {ds::KEY_FRIENDLY_NAME, "Zones"}, {ds::KEY_BRAND_NAME, "Verrin"},
        {ds::KEY_MODEL_NAME, model_code}, {ds::KEY_SERIAL_NUMBER, "MZ0001"}, {"Z0POW", "0"},
        {"CTRL0", "0"},                   {"IDS", "1.2.0"},                 {"QOREN", "0"},
        {"QORVAL", "0"},
    };
    for (int n = 1; n <= four_zones; ++n) {
        auto key = [n](const char* code) { return fmt::format("Z{}{}", n, code); };
        keys[key("BRG")] = "0";
        if (n % 2 == 1) {
            keys[key("BSUB")] = "0";
        }
        keys[key("IPM")] = "s";
        keys[key("SUB")] = "0";
        keys[key("NAM")] = fmt::format("Zone {}", n);
        keys[key("COFF")] = "0";
        keys[key("QORVAL")] = "0";
        keys[key("POW")] = "0";
        keys[key("QORCRP")] = "0";
        keys[key("QORMEN")] = "1";
        keys[key("QORPRC")] = "1";
        keys[fmt::format("CTRL{}", n)] = "0";
    }
    return keys;
}

// `state`: a JSON document whose keys win over the defaults.
inline std::shared_ptr<device_shim::test::test_shim> make_four_zone_amplifier(
    nlohmann::json const& state = nlohmann::json::object(), std::string const& model_code = "VMZ4") {
    return std::make_shared<device_shim::test::test_shim>("", std::istringstream(state.dump()),
                                                          four_zone_amplifier_keys(model_code),
                                                          device_shim::test::shim_handlers{});
}

}  // namespace qor::test
