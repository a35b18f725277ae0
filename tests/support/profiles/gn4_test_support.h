#pragma once
// What the current receiver family's command tests share: a model object by model type, the
// texts a generator would send, and the real engine over a scripted device on a virtual clock.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "device/command_generator.h"
#include "device/connection_helper.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/scripted_connection.h"
#include "support/devices/current_receivers.h"

namespace qor::test {

// The first of the family's objects with the model type.
inline vhk_gn4_base const& gn4_model(gn4_model_type type) {
    for (auto const* p : vhk_gn4_base::models()) {
        auto const& m = dynamic_cast<vhk_gn4_base const&>(*p);
        if (m.get_model_type() == type) {
            return m;
        }
    }
    throw std::invalid_argument("no model of the type");
}

// The getter texts of the generator's commands, in order, without running them.
inline std::vector<std::string> getter_texts(command_generator& g) {
    std::vector<std::string> texts;
    g.restart();
    while (g.hasMore()) {
        texts.emplace_back(g.pop()->getter().text);
    }
    g.restart();
    return texts;
}

// The engine over a scripted device on a virtual clock, run on the test's thread.
struct engine_over_device {
    explicit engine_over_device(std::shared_ptr<scripted_receiver> d) : device(std::move(d)) {
        device->attach(*connection);
    }

    // Runs the generator once; what the device heard in that run.
    std::vector<std::string> run(command_generator& g, bool* ok = nullptr) {
        const std::size_t before = connection->sent.size();
        const bool done = engine.execute_internal(&g);
        if (ok) {
            *ok = done;
        }
        return {connection->sent.begin() + static_cast<std::ptrdiff_t>(before), connection->sent.end()};
    }

    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<scripted_connection> connection = std::make_shared<scripted_connection>(clock);
    std::shared_ptr<scripted_receiver> device;
    connection_helper engine{connection, clock};
};

}  // namespace qor::test
