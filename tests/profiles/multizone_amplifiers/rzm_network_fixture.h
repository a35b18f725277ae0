#pragma once
// The simulated four-zone amplifier behind a loopback network device, found by the discovery
// procedure with a registry of all families and connected the way the application reaches one.
// A test gives the amplifier's starting state and reads its keys back with value().

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/connection_helper.h"
#include "device/target_profile_manager.h"
#include "procedures/dev_info.h"
#include "procedures/discovery_and_query_proc.h"
#include "profiles/registry/all_families.h"
#include "support/devices/multizone_amplifiers.h"
#include "support/fakes/loopback_discovery.h"
#include "support/fakes/shim_network_device.h"
#include "support/fakes/test_dispatcher.h"
#include "support/noted_callbacks.h"

namespace qor::test {

// Only keeps a broken run from hanging.
inline constexpr std::chrono::seconds patience{60};

class rzm_network_fixture : public noted_callbacks, public ::testing::Test {
protected:
    explicit rzm_network_fixture(nlohmann::json state) : simulated(make_four_zone_amplifier(std::move(state))) {}

    void TearDown() override {
        if (proc && proc->cancel()) {
            wait_until([&] { return stopped; }, patience);
        }
        dispatcher.drain();
        holder.reset();
        proc.reset();
    }

    // Waits until the amplifier is listed.
    void discover() {
        proc = create_discovery_and_query_proc(&dispatcher, &registry, {AppConnection::network}, {}, "",
                                               loopback_demo_settings({}, amplifier.network.udp_port()));
        proc->start_discovery([this](std::shared_ptr<dev_info_t> d) { note([&] { found.push_back(d); }); },
                              [](auto) {}, [](auto) {},
                              [this](discovery_and_query_proc::err_t e) { note([&] { errors.push_back(e); }); },
                              [this] { note([&] { stopped = true; }); });
        wait_until([&] { return !found.empty(); }, patience);
    }

    // Connects to the first listed device; `holder` stays null when the attempt failed.
    void connect() {
        std::shared_ptr<dev_info_t> device;
        {
            std::lock_guard lock(mutex);
            ASSERT_FALSE(found.empty());
            device = found.front();
        }
        proc->connect_and_query(
            *device, false, [](std::string, std::string, auto answer) { answer(discovery_and_query_proc::ignore); },
            [] {}, [](std::string, std::string) {}, [](unsigned) {}, [](auto answer) { answer(""); },
            [this](discovery_and_query_proc::err_t e) { note([&] { errors.push_back(e); }); },
            [this] { note([&] { canceled = true; }); },
            [this](std::shared_ptr<connection_holder> h) { note([&] { holder = std::move(h); }); });
        wait_until([&] { return holder != nullptr || !errors.empty() || canceled; }, patience);
    }

    std::string value(std::string const& key) const { return amplifier.device->read_value(key); }

    std::shared_ptr<device_shim::test::test_shim> simulated;
    shim_network_device amplifier{simulated};
    target_profile_manager registry{AppType::all_models, profiles::make_profile_families()};
    test_dispatcher dispatcher;
    std::shared_ptr<discovery_and_query_proc> proc;
    std::vector<std::shared_ptr<dev_info_t>> found;
    std::vector<discovery_and_query_proc::err_t> errors;
    std::shared_ptr<connection_holder> holder;
    bool stopped = false;
    bool canceled = false;
};

}  // namespace qor::test
