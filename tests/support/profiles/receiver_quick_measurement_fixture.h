// The quick measurement procedure built over a scripted receiver with the demonstration
// microphone, the callbacks it reports through noted for the test to wait on. Each receiver
// family's test names the scripted device and the model profile the procedure drives.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "procedures/measurement/quick_measurement_proc.h"
#include "support/fakes/connection_holder_for_tests.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/scripted_connection.h"
#include "support/devices/current_receivers.h"
#include "support/fakes/synthetic_capture.h"
#include "support/fakes/test_dispatcher.h"
#include "support/noted_callbacks.h"

namespace qor::test {

class receiver_quick_measurement : public ::testing::Test, protected noted_callbacks {
protected:
    receiver_quick_measurement(std::shared_ptr<scripted_receiver> scripted, const target_profile& model)
        : device(std::move(scripted)) {
        device->attach(*connection);
        microphone_info demo;
        demo.kind = 3;
        proc = quick_measurement_proc::build_quick_measurement_proc(
            make_holder(&dispatcher, &model, connection, clock), capture->make_handle(demo),
            [this](quick_measurement_proc::err_t e) { note([&] { errors.push_back(e); }); },
            [this] { note([&] { ++canceled; }); }, [this](CCurve const&, double) { note([&] { ++results; }); });
    }
    ~receiver_quick_measurement() override {
        proc.reset();
        dispatcher.drain();
    }

    // Waits until the device has heard `request` `times` times; the limit only ends a broken run.
    void wait_heard(const std::string& request, std::size_t times) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (device->times_heard(request) < times && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(device->times_heard(request), times) << request;
    }

    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<scripted_connection> connection = std::make_shared<scripted_connection>(clock);
    std::shared_ptr<scripted_receiver> device;
    std::shared_ptr<synthetic_capture> capture = std::make_shared<synthetic_capture>();
    test_dispatcher dispatcher;
    std::unique_ptr<quick_measurement_proc> proc;
    std::vector<quick_measurement_proc::err_t> errors;
    int canceled = 0;
    int prepared = 0;
    int results = 0;
};

}  // namespace qor::test
