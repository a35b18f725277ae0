#pragma once
// The family's two simulated speakers (paired and single) behind an engine on the virtual clock
// that neither retries nor reconnects, every written text kept; and the family's commands read
// back as (code, value) pairs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/basic_command.h"
#include "device/connection_helper.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/shim_answers.h"
#include "support/devices/speaker_pair.h"

namespace qor::test {

using code_and_value = std::pair<std::string, std::string>;

// Each command as its code and the value it sets ("?" for a query only).
inline std::vector<code_and_value> codes_of(command_generator& g) {
    std::vector<code_and_value> out;
    g.restart();
    while (g.hasMore()) {
        auto* c = dynamic_cast<basic_command*>(g.pop());
        if (c == nullptr) {
            out.emplace_back("<not a basic command>", "");
            continue;
        }
        if (c->set_text.empty()) {
            out.emplace_back(c->code, "?");
        } else {
            out.emplace_back(c->code, c->set_text.substr(c->code.size(), c->set_text.size() - c->code.size() - 1));
        }
    }
    g.restart();
    return out;
}

class speaker_pair_fixture : public ::testing::Test {
protected:
    void open(bool paired, nlohmann::json const& state = nlohmann::json::object()) {
        written.clear();
        device = make_speaker_pair_speaker(paired, state);
        connection = std::make_shared<scripted_connection>(clock);
        connection->on_send = [this](std::string_view text) {
            written.emplace_back(text);
            return std::vector<std::string>{shim_answers(*device, text)};
        };
        engine = std::make_unique<connection_helper>(connection, clock);
        engine->set_unsolicited_handler([](std::string&&) { return true; });
        auto kept = engine->apply_settings({nullptr, false, false});
        kept.released = true;
    }
    void TearDown() override {
        engine.reset();
        connection.reset();
    }

    bool run(command_generator* g) { return g != nullptr && engine->execute(g); }
    std::string value(std::string const& key) const { return device->read_value(key); }
    bool was_written(std::string const& text) const {
        return std::find(written.begin(), written.end(), text) != written.end();
    }

    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<device_shim::test::test_shim> device;
    std::shared_ptr<scripted_connection> connection;
    std::unique_ptr<connection_helper> engine;
    std::vector<std::string> written;
};

}  // namespace qor::test
