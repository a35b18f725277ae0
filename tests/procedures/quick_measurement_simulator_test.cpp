// Quick measurement against the simulated subwoofer over the real command engine, with the
// demonstration microphone.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>

#include "device/connection_helper.h"
#include "device/target_profile_manager.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "profiles/common/profile_families.h"
#include "procedures/quick_measurement_proc.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/shim_finder.h"
#include "support/temp_folder.h"
#include "support/test_families.h"
#include "support/test_dispatcher.h"

namespace qor {
namespace {

namespace dc = mini_pals::discovery_and_connection;

class quick_measurement_simulator : public test::temp_folder_test {};

// Each step waits for its callback before the next one begins: prepare, then start with the first
// profile and its first speaker, then cancel once two results have come. One result would not show
// that the measurement repeats.
TEST_F(quick_measurement_simulator, demonstration_microphone_gives_repeated_results_until_canceled) {
    test::install_families_for_tests();
    auto sub = std::make_shared<device_shim::device_shim_ozb>((tmp / "sub.json").string(), device_shim::OZB_SELCOURT,
                                                              std::istringstream("{}"));
    auto finder = dc::make_finder({AppConnection::demo}, std::make_shared<device_shim::shim_finder>(
                                                             std::vector<std::shared_ptr<device_shim::device_shim>>{sub}));
    dc::hdevice_descriptor_t d;
    ASSERT_TRUE(finder->check_once(d));
    test::test_dispatcher dispatcher;
    auto holder = std::make_shared<connection_holder>();
    // The holder keeps a plain pointer, so dispatcher is declared first and destroyed after it.
    holder->dispatcher = &dispatcher;
    holder->profile = target_profile_manager::LookupAnyByModel(d.code_name);
    ASSERT_NE(holder->profile, nullptr);
    dc::device_connection_interruption_hook hook;
    holder->engine = std::make_unique<connection_helper>(finder->connect(d, hook));
    holder->engine->set_unsolicited_handler([](std::string&&) { return true; });
    holder->is_demo = true;

    std::mutex mutex;
    std::condition_variable changed;
    int prepared = 0, canceled = 0, results = 0;
    std::vector<int> errors;
    // Changes the counters under the lock and notifies after releasing it, so that a woken waiter
    // does not block on the mutex again at once.
    auto note = [&](auto f) {
        {
            std::lock_guard lock(mutex);
            f();
        }
        changed.notify_all();
    };
    auto wait_for = [&](auto done) {
        std::unique_lock lock(mutex);
        // The predicate is tested with the mutex held, so it may read the counters directly. After
        // 60 s the result is that of a last test, false if nothing came.
        return changed.wait_for(lock, std::chrono::seconds(60), done);
    };
    auto microphone = std::make_shared<microphone_handle>();
    microphone->info.kind = 3;
    auto proc = quick_measurement_proc::build_quick_measurement_proc(
        holder, microphone, [&](quick_measurement_proc::err_t e) { note([&] { errors.push_back(e); }); },
        [&] { note([&] { ++canceled; }); }, [&](CCurve const&, double) { note([&] { ++results; }); });
    proc->prepare([&] { note([&] { ++prepared; }); });
    // An error ends the wait too, so a failed run reports its code at once and not after the full
    // minute.
    ASSERT_TRUE(wait_for([&] { return prepared == 1 || !errors.empty(); }));
    ASSERT_TRUE(errors.empty()) << errors[0];
    const auto profiles = proc->profiles();
    ASSERT_FALSE(profiles.empty());
    const auto speakers = proc->measured_speakers(profiles[0]);
    ASSERT_FALSE(speakers.empty());
    proc->start(false, profiles[0], speakers[0]);
    ASSERT_TRUE(wait_for([&] { return results >= 2 || !errors.empty(); }));
    EXPECT_TRUE(proc->cancel());
    ASSERT_TRUE(wait_for([&] { return canceled == 1; }));
    // Runs callbacks still queued, so that a late error or a second canceled would show in the
    // checks below.
    dispatcher.drain();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(canceled, 1);
    // The callbacks hold references to the locals above, so the procedure goes while those still
    // exist.
    proc.reset();
}

}  // namespace
}  // namespace qor
