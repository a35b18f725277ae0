#pragma once
// A simulated electrostatic pair behind one connection: the test shim with the family's keys
// for the main speaker and, behind "F1", the same for its partner (version, QOR mode, sweep,
// correction switch and validity, coefficient upload, reset, firmware upload). The partner
// answers its QOR mode query with the bare code ("F1QORREQ"), as the speakers may. Writing
// a speaker's firmware start-up information makes it report `updated_version` from then on.
// A state document overrides any key.

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/fakes/test_shim.h"

namespace qor::test {

inline nlohmann::json electrostatic_pair_keys(std::string const& model_code) {
    namespace ds = device_shim;
    nlohmann::json keys = {
        {ds::KEY_STYLE, "electrostatic"}, {ds::KEY_FRIENDLY_NAME, "Panels"}, {ds::KEY_BRAND_NAME, "Selcourt"},
        {ds::KEY_MODEL_NAME, model_code}, {ds::KEY_SERIAL_NUMBER, "ES0001"},
    };
    for (const char* side : {"", "F1"}) {
        const std::string p = side;
        for (const char* code : {"QORREQ", "QORCRP", "QOREN", "QORVAL", "PRGS1", "PRGS0", "PRGR0"})
            keys[p + code] = "0";
        for (const char* code : {"PRGB1", "PRGF1", "PRGB0", "PRGF0", "RST"}) keys[p + code] = "";
        keys[p + "IDS"] = "0.1.9000";
    }
    return keys;
}

inline device_shim::test::shim_handlers electrostatic_pair_handlers() {
    namespace ds = device_shim;
    device_shim::test::shim_handlers h;
    h.queries["F1QORREQ"] = [](ds::state_entry, std::string_view key, std::string_view rest, ds::reply_list& replies) {
        if (!rest.empty()) return false;
        replies.push_back(std::string(key) + ";");
        return true;
    };
    return h;
}

class electrostatic_pair : public device_shim::test::test_shim {
public:
    electrostatic_pair(std::string const& model_code, nlohmann::json const& state, std::string updated_version)
        : test_shim("", std::istringstream(state.dump()), electrostatic_pair_keys(model_code),
                    electrostatic_pair_handlers()),
          updated_version_(std::move(updated_version)) {}
    ~electrostatic_pair() override { shutdown(); }

protected:
    void on_set(std::string_view key, std::string_view previous, std::string_view value,
                qor::device_shim::reply_list& replies) override {
        test_shim::on_set(key, previous, value, replies);
        if (key == "PRGF0" || key == "F1PRGF0") {
            set_value(std::string(key.substr(0, key.size() - 5)) + "IDS", updated_version_);
        }
    }

private:
    std::string updated_version_;
};

inline std::shared_ptr<electrostatic_pair> make_electrostatic_pair(
    std::string const& model_code, nlohmann::json const& state = nlohmann::json::object(),
    std::string updated_version = "0.1.9434") {
    return std::make_shared<electrostatic_pair>(model_code, state, std::move(updated_version));
}

}  // namespace qor::test
