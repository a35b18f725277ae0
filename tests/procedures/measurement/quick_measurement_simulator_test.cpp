// Quick measurement against the simulated subwoofer over the real command engine, with the
// demonstration microphone.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "profiles/registry/all_families.h"
#include "procedures/measurement/quick_measurement_proc.h"
#include "support/devices/subwoofers.h"
#include "support/temp_folder.h"
#include "support/profiles/test_families.h"
#include "support/fakes/test_dispatcher.h"

namespace qor {
namespace {

// Adds nothing to the temporary folder fixture, which gives the simulated subwoofer a place for
// its sub.json.
class quick_measurement_simulator : public test::temp_folder_test {};

TEST_F(quick_measurement_simulator, demonstration_microphone_gives_repeated_results_until_canceled) {
    test::install_families_for_tests();
    test::simulated_subwoofer sub(tmp / "sub.json", device_shim::OZB_SELCOURT);
    ASSERT_TRUE(sub.find());
    test::test_dispatcher dispatcher;
    ASSERT_NE(sub.profile(), nullptr);
    auto holder = test::make_demo_holder(&dispatcher, sub.profile(), sub.connect());

    std::mutex mutex;
    std::condition_variable changed;
    int prepared = 0, canceled = 0, results = 0;
    std::vector<int> errors;
    // Changes the counters under the mutex and wakes the waiting test after releasing it, so the
    // test can take the lock at once.
    auto note = [&](auto f) {
        {
            std::lock_guard lock(mutex);
            f();
        }
        changed.notify_all();
    };
    auto wait_for = [&](auto done) {
        std::unique_lock lock(mutex);
        // Returns the value of the condition, so a wait that runs out after 60 seconds gives false
        // and fails the assertion around it.
        return changed.wait_for(lock, std::chrono::seconds(60), done);
    };
    auto microphone = std::make_shared<microphone_handle>();
    microphone->info.kind = 3;
    auto proc = quick_measurement_proc::build_quick_measurement_proc(
        holder, microphone, [&](quick_measurement_proc::err_t e) { note([&] { errors.push_back(e); }); },
        [&] { note([&] { ++canceled; }); }, [&](CCurve const&, double) { note([&] { ++results; }); });
    proc->prepare([&] { note([&] { ++prepared; }); });
    // An error ends the wait as well. The next line then prints its code at once instead of
    // leaving the test to time out.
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
    // Runs callbacks still queued, so a second cancellation or a late error would show in the
    // checks below.
    dispatcher.drain();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(canceled, 1);
    // The callbacks refer to the locals above, so the procedure has to end before they do.
    proc.reset();
}

}  // namespace
}  // namespace qor
