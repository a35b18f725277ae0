#pragma once
// The simulated four-zone amplifier behind an engine on the virtual clock that neither retries
// nor reconnects: the family's commands run against it and the test reads its keys back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/connection_helper.h"
#include "support/fakes/fake_clock.h"
#include "support/devices/multizone_amplifiers.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/shim_answers.h"

namespace qor::test {

class rzm_device_fixture : public ::testing::Test {
protected:
    // The amplifier with `state` over its defaults.
    void open(nlohmann::json const& state = nlohmann::json::object()) {
        device = make_four_zone_amplifier(state);
        connection = std::make_shared<scripted_connection>(clock);
        connection->on_send = [this](std::string_view text) {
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

    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<device_shim::test::test_shim> device;
    std::shared_ptr<scripted_connection> connection;
    std::unique_ptr<connection_helper> engine;
};

}  // namespace qor::test
