// The quick measurement procedure on the scripted processor with the demonstration microphone.

#include <gtest/gtest.h>

#include <thread>

#include "procedures/measurement/quick_measurement_proc.h"
#include "support/fakes/connection_holder_for_tests.h"
#include "support/fakes/synthetic_capture.h"
#include "support/fakes/test_dispatcher.h"
#include "support/noted_callbacks.h"
#include "gn4_test_support.h"

namespace {

using namespace std::chrono_literals;
using namespace qor;
using p = basic_speaker_profile;

class vhk_gn4_quick_measurement : public ::testing::Test, protected qor::test::noted_callbacks {
protected:
    vhk_gn4_quick_measurement() {
        device->attach(*connection);
        qor::microphone_info demo;
        demo.kind = 3;
        proc = quick_measurement_proc::build_quick_measurement_proc(
            qor::test::make_holder(&dispatcher, &qor::test::gn4_model(gn4_model_type::processor), connection, clock),
            capture->make_handle(demo), [this](quick_measurement_proc::err_t e) { note([&] { errors.push_back(e); }); },
            [this] { note([&] { ++canceled; }); }, [this](CCurve const&, double) { note([&] { ++results; }); });
    }
    ~vhk_gn4_quick_measurement() override {
        proc.reset();
        dispatcher.drain();
    }

    // Waits until the device has heard `request` `times` times; the limit only ends a broken run.
    void wait_heard(const std::string& request, std::size_t times) {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (device->times_heard(request) < times && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(device->times_heard(request), times) << request;
    }

    std::shared_ptr<qor::test::fake_clock> clock = std::make_shared<qor::test::fake_clock>();
    std::shared_ptr<qor::test::scripted_connection> connection =
        std::make_shared<qor::test::scripted_connection>(clock);
    std::shared_ptr<qor::test::scripted_receiver> device = qor::test::scripted_processor();
    std::shared_ptr<qor::test::synthetic_capture> capture = std::make_shared<qor::test::synthetic_capture>();
    qor::test::test_dispatcher dispatcher;
    std::unique_ptr<quick_measurement_proc> proc;
    std::vector<quick_measurement_proc::err_t> errors;
    int canceled = 0;
    int prepared = 0;
    int results = 0;
};

TEST_F(vhk_gn4_quick_measurement, profile_3_with_processing_sweeps_the_left_speaker_and_stops_once_on_cancel) {
    proc->prepare([this] { note([&] { ++prepared; }); });
    wait_until([&] { return prepared == 1 || !errors.empty(); }, 60s);
    EXPECT_EQ(proc->profiles(), (std::vector<speaker_profile const*>{&p::profile1, &p::profile2, &p::profile3,
                                                                      &p::profile4}));
    // The device reports its stored correction valid.
    EXPECT_TRUE(proc->processing_switchable(&p::profile3));
    EXPECT_EQ(device->value("CTRL0"), "1");

    proc->start(true, &p::profile3, basic_speaker::left());
    ASSERT_NO_FATAL_FAILURE(wait_heard("Z1QORCRP00000010;", 1));
    EXPECT_EQ(device->times_heard("Z1QORMEN3;"), 1u);
    EXPECT_EQ(device->times_heard("Z1QORPRC3;"), 1u);
    EXPECT_EQ(device->times_heard("Z1QORCRP00000000;"), 0u);
    EXPECT_TRUE(proc->cancel());
    wait_until([&] { return canceled == 1; }, 60s);
    EXPECT_EQ(device->times_heard("Z1QORCRP00000000;"), 1u);
    EXPECT_EQ(device->value("Z1QORCRP"), "00000000");
    std::lock_guard lock(mutex);
    EXPECT_TRUE(errors.empty());
}

TEST_F(vhk_gn4_quick_measurement, processing_is_offered_only_when_the_device_reports_its_correction_valid) {
    device->set("Z1QORVAL", "0");
    proc->prepare([this] { note([&] { ++prepared; }); });
    wait_until([&] { return prepared == 1 || !errors.empty(); }, 60s);
    for (auto const* profile : proc->profiles()) {
        EXPECT_FALSE(proc->processing_switchable(profile)) << profile->name();
    }
    std::lock_guard lock(mutex);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
