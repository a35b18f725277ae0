// The full measurement against the simulated subwoofers over the real command engine, with the
// demonstration microphone: one speaker, no distance checks, a result for every position.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "file_management/audio_measurements_metadata.h"
#include "procedures/measurement/full_measurement_proc.h"
#include "profiles/registry/all_families.h"
#include "support/devices/subwoofers.h"
#include "support/temp_folder.h"
#include "support/profiles/test_families.h"
#include "support/fakes/test_dispatcher.h"

namespace qor {
namespace {

// Runs one whole measurement against a simulated subwoofer, once for each of the two device types
// instantiated at the end. The device's replies fill a context, the context yields the plan, and
// the procedure is built from both with nothing measured yet. Its callbacks answer each prompt
// with resume and record what they are told in locals shared under one mutex. The test sleeps on
// the condition variable until the run ends or reports an error, then compares the measured
// positions with the planned ones.
class full_measurement_simulator : public test::temp_folder_test,
                                   public ::testing::WithParamInterface<device_shim::OZB_TYPES> {};

TEST_P(full_measurement_simulator, demonstration_microphone_measures_every_position_of_the_subwoofer) {
    test::install_families_for_tests();
    test::simulated_subwoofer sub(tmp / "sub.json", GetParam());
    ASSERT_TRUE(sub.find());
    test::test_dispatcher dispatcher;
    ASSERT_NE(sub.profile(), nullptr);
    auto holder = test::make_demo_holder(&dispatcher, sub.profile(), sub.connect());

    // The device's own measurement context, filled from its replies.
    auto [queries, context] = holder->profile->pre_measurement_commands();
    ASSERT_TRUE(holder->engine->execute(queries.get()));
    const auto expected_plan = context->get_measurement_plan();
    // The next line takes the profile from the first step, which an empty plan does not have.
    ASSERT_FALSE(expected_plan.empty());
    speaker_profile const* profile = expected_plan.front().profile;
    audio_measurements_metadata metadata(holder->profile->name(), context->clone());

    std::mutex mutex;
    std::condition_variable changed;
    int completed = 0, canceled = 0;
    std::vector<int> errors;
    std::vector<measurement_info> prompts;
    std::set<measurement_position const*> measured;
    std::vector<measurement_info> delays;
    std::unique_ptr<full_measurement_proc> proc;
    // The lock is released before notifying, so the woken test thread can take it at once. The
    // mutex is not recursive: f must not call note again.
    auto note = [&](auto f) {
        {
            std::lock_guard lock(mutex);
            f();
        }
        changed.notify_all();
    };
    auto microphone = std::make_shared<microphone_handle>();
    microphone->info.kind = 3;
    proc = full_measurement_proc::build_full_measurement_proc(holder, microphone, context.get(), metadata, profile, {},
                                                              {}, true);
    full_measurement_proc::callbacks cb;
    // resume is called after note has let go of the mutex, so a callback that follows from it can
    // take the lock.
    cb.on_prompt = [&](measurement_info step, region_of_room) {
        note([&] { prompts.push_back(step); });
        proc->resume();
    };
    // Nothing resumes after an error; the wait below ends on the first one instead of running into
    // its 60 second limit.
    cb.on_error = [&](full_measurement_proc::err_t e, full_measurement_proc::error_argument) {
        note([&] { errors.push_back(e); });
    };
    cb.on_canceled = [&] { note([&] { ++canceled; }); };
    cb.on_complete = [&] { note([&] { ++completed; }); };
    cb.on_frequency_range = [](frequency_range_t) {};
    cb.on_delay = [&](measurement_info step, double) { note([&] { delays.push_back(step); }); };
    cb.on_result = [&](measurement_info step, CCurve const& response, double level) {
        EXPECT_EQ(step.speaker, basic_speaker::subwoofer());
        EXPECT_FALSE(response.empty());
        EXPECT_TRUE(std::isfinite(level));
        note([&] { measured.insert(step.position); });
    };
    proc->start_measuring(std::move(cb));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60),
                                     [&] { return completed + canceled > 0 || !errors.empty(); }));
    }
    dispatcher.drain();
    // The streamed front() is evaluated only when the check fails, that is, when there is an error
    // to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(canceled, 0);
    EXPECT_TRUE(delays.empty());
    std::set<measurement_position const*> planned;
    for (const auto& step : expected_plan) planned.insert(step.position);
    EXPECT_EQ(measured, planned);
    // A lower bound, because level checks can record a step again: in the scripted 5.1 test, 18
    // plan steps give 20 results. The set of positions above counts such repeats once.
    EXPECT_GE(prompts.size(), expected_plan.size());
    EXPECT_TRUE(dispatcher.errors().empty());
    // Destroys the procedure while note, which its callbacks refer to, still exists; as a local
    // declared earlier, proc would otherwise outlive it.
    proc.reset();
}

INSTANTIATE_TEST_SUITE_P(older_and_newer, full_measurement_simulator,
                         ::testing::Values(device_shim::OZB_SELCOURT, device_shim::OZB_SELCOURT_SECOND));

}  // namespace
}  // namespace qor
