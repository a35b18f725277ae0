// The quick measurement procedure over the simulated four-zone amplifier with the demonstration
// microphone: each zone is a profile of its own, and the switch for applying the stored
// correction follows the zone asked about, before a run and after one on another zone.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "procedures/measurement/quick_measurement_proc.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "support/fakes/connection_holder_for_tests.h"
#include "support/fakes/fake_clock.h"
#include "support/devices/multizone_amplifiers.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/shim_answers.h"
#include "support/fakes/synthetic_capture.h"
#include "support/fakes/test_dispatcher.h"
#include "support/noted_callbacks.h"

namespace qor {
namespace {

using namespace std::chrono_literals;

// Finds the model by its name instead of its position, so the order of models() does not matter
// here. Throwing when it is absent keeps callers from using a missing profile.
rzm const& four_zone() {
    for (auto const* p : rzm::models()) {
        if (p->name() == "VMZ4") return dynamic_cast<rzm const&>(*p);
    }
    throw std::runtime_error("no four-zone model");
}

class rzm_quick_measurement : public ::testing::Test, protected test::noted_callbacks {
protected:
    rzm_quick_measurement() {
        // Each text is recorded before the simulated device answers it. The recording goes through
        // note() because the test waits on the same list from its own thread.
        connection->on_send = [this](std::string_view text) {
            note([&] { sent.emplace_back(text); });
            return std::vector<std::string>{test::shim_answers(*device, text)};
        };
        microphone_info demo;
        demo.kind = 3;
        proc = quick_measurement_proc::build_quick_measurement_proc(
            test::make_holder(&dispatcher, &four_zone(), connection, clock), capture->make_handle(demo),
            [this](quick_measurement_proc::err_t e) { note([&] { errors.push_back(e); }); },
            [this] { note([&] { ++canceled; }); }, [](CCurve const&, double) {});
    }
    // The procedure goes first because its callbacks capture this object and write to errors,
    // which is declared after proc and would otherwise be destroyed before it. Draining the
    // dispatcher then lets queued work finish while the members still exist.
    ~rzm_quick_measurement() override {
        proc.reset();
        dispatcher.drain();
    }

    // Zones 2 and 4 hold a valid correction, zones 1 and 3 none.
    std::shared_ptr<device_shim::test::test_shim> device =
        test::make_four_zone_amplifier({{"Z2QORVAL", "1"}, {"Z4QORVAL", "1"}, {"Z2NAM", "Den"}});
    std::shared_ptr<test::fake_clock> clock = std::make_shared<test::fake_clock>();
    // Must stay below the clock, since members are initialized in order of declaration and this
    // one is built from it.
    std::shared_ptr<test::scripted_connection> connection = std::make_shared<test::scripted_connection>(clock);
    std::shared_ptr<test::synthetic_capture> capture = std::make_shared<test::synthetic_capture>();
    test::test_dispatcher dispatcher;
    std::unique_ptr<quick_measurement_proc> proc;
    std::vector<quick_measurement_proc::err_t> errors;
    int prepared = 0;
    int canceled = 0;
};

TEST_F(rzm_quick_measurement, the_correction_switch_is_offered_for_the_zones_that_hold_one) {
    proc->prepare([this] { note([&] { ++prepared; }); });
    // Waiting for an error as well ends the wait early when preparation fails. The macro is needed
    // because a fatal failure inside wait_until returns from that function alone.
    ASSERT_NO_FATAL_FAILURE(wait_until([&] { return prepared == 1 || !errors.empty(); }, 60s));
    const auto zones = proc->profiles();
    ASSERT_EQ(zones.size(), 4u);
    EXPECT_EQ(zones[1]->name(), "Den");
    // Indices count from zero while the device's keys count from one, so valid[1] belongs to
    // Z2QORVAL and valid[3] to Z4QORVAL.
    const std::vector<bool> valid = {false, true, false, true};
    auto expect_switches = [&](const char* when) {
        for (std::size_t i = 0; i < zones.size(); ++i) {
            EXPECT_EQ(proc->processing_switchable(zones[i]), valid[i]) << when << ": zone " << i + 1;
        }
    };
    expect_switches("before a run");

    // A run on the second zone, with its correction applied, addresses that zone only.
    proc->start(true, zones[1], basic_speaker::left_speaker());
    // Seeing the sweep command means the set-up has gone out, so the measurement and control keys
    // can be read now.
    ASSERT_NO_FATAL_FAILURE(wait_until([&] { return count_sent("Z2QORCRP1;") == 1; }, 60s));
    EXPECT_EQ(device->read_value("Z2QORMEN"), "1");
    EXPECT_EQ(device->read_value("CTRL2"), "1");
    EXPECT_TRUE(proc->cancel());
    ASSERT_NO_FATAL_FAILURE(wait_until([&] { return canceled == 1; }, 60s));
    // After the cancellation the sweep must be off and the zone's control given back.
    EXPECT_EQ(device->read_value("Z2QORCRP"), "0");
    EXPECT_EQ(device->read_value("CTRL2"), "0");
    expect_switches("after a run on the second zone");

    // And one on the first zone, without.
    proc->start(false, zones[0], basic_speaker::right_speaker());
    ASSERT_NO_FATAL_FAILURE(wait_until([&] { return count_sent("Z1QORCRP2;") == 1; }, 60s));
    EXPECT_TRUE(proc->cancel());
    // The counter runs on from the first cancellation, so the second one brings it to 2.
    ASSERT_NO_FATAL_FAILURE(wait_until([&] { return canceled == 2; }, 60s));
    expect_switches("after a run on the first zone");
    // Taken only after the last wait, to read the errors that the callbacks may write.
    std::lock_guard lock(mutex);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace qor
