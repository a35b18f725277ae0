/*
 * Runs the quick measurement procedure against a scripted connection, a scripted profile and a
 * synthetic microphone, and checks both the commands sent and the results delivered. Commands land
 * in the connection's send hook, which records them, refuses some on request and turns sweep
 * commands into sound in the synthetic capture. The procedure's callbacks are noted under a shared
 * mutex, and the tests wait on the noted counters. Except where the order itself is tested,
 * prepare comes before start, and cancel or pause ends a run. The last test checks the level
 * calculation alone, without a device.
 */
#include "procedures/measurement/quick_measurement_proc_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>

#include "device/connection_helper.h"
#include "support/fakes/fake_clock.h"
#include "support/noted_callbacks.h"
#include "support/fakes/scripted_connection.h"
#include "support/profiles/scripted_quick_profile.h"
#include "support/fakes/synthetic_capture.h"
#include "support/fakes/test_dispatcher.h"
#include "support/rooms/virtual_room.h"

namespace {

using qor::basic_speaker;
using qor::basic_speaker_profile;
using qor::CCurve;
using qor::quick_measurement_proc;
using namespace qor::test;

class quick_measurement_test : public ::testing::Test, protected noted_callbacks {
protected:
    quick_measurement_test() {
        profile.quick.profiles = {&basic_speaker_profile::profile1};
        profile.quick.speakers = {basic_speaker::left(), basic_speaker::subwoofer()};
        profile.quick.correction_valid = true;
        // Records the command before deciding whether to refuse it, so refused attempts count in
        // sent too. A refused sweep throws before play is reached and therefore makes no sound.
        connection->on_send = [this](std::string_view text) -> std::vector<std::string> {
            std::string t(text);
            std::unique_lock lock(mutex);
            sent.push_back(t);
            // The count check comes first so that looking up a command with no planned failures
            // does not add it to the map.
            if (failures_left.count(t) != 0 && failures_left[t] > 0) {
                --failures_left[t];
                throw scripted_connection::dc_exception("refused", "sendBytes");
            }
            // Released before play, so the capture is not called with the mutex that the waiting
            // tests also lock.
            lock.unlock();
            if (t.rfind("SWEEP ", 0) == 0) {
                // "SWEEP " is six characters long, so "SWEEP Front Left" gives "Front Left". The
                // name "None" becomes a null speaker, which stops the sound.
                const std::string name = t.substr(6);
                capture->play(name == "None" ? nullptr : basic_speaker::lookup(name));
            }
            return {};
        };
        // The holder gets plain pointers to the dispatcher and the profile. Both are members
        // declared before it, so they are destroyed after the fixture's reference to the holder.
        holder->dispatcher = &dispatcher;
        holder->engine = std::make_unique<qor::connection_helper>(connection, clock);
        holder->profile = &profile;
        virtual_room room;
        room.gain_db = -12.0;
        room.noise_db = -70.0;
        capture->set_room(basic_speaker::left(), room);
    }
    ~quick_measurement_test() override {
        // The procedure goes first, while the capture and dispatcher it uses still exist. Draining
        // last lets callbacks already posted run while the counters they write to are still alive.
        proc.reset();
        capture->stop_background();
        dispatcher.drain();
    }

    void build(std::shared_ptr<qor::microphone_handle> microphone) {
        proc = quick_measurement_proc::build_quick_measurement_proc(
            holder, std::move(microphone), [this](quick_measurement_proc::err_t e) { note([&] { errors.push_back(e); }); },
            [this] { note([&] { ++canceled; }); },
            [this](CCurve const& c, double db) {
                note([&] {
                    results.push_back(c);
                    levels.push_back(db);
                });
            });
    }
    template <class P>
    void wait_for(P&& done) {
        wait_until(std::forward<P>(done), std::chrono::seconds(60));
    }
    void prepare() {
        // The same counter serves cleanup later, so this wait for exactly 1 fits only the first
        // prepare of a test.
        proc->prepare([this] { note([&] { ++prepared; }); });
        wait_for([&] { return prepared == 1; });
    }
    std::shared_ptr<qor::microphone_handle> demo() {
        qor::microphone_info info;
        // Kind 3 is the demonstration microphone, which delivers stored takes.
        info.kind = 3;
        return capture->make_handle(info);
    }

    std::map<std::string, int> failures_left;
    std::vector<quick_measurement_proc::err_t> errors;
    std::vector<CCurve> results;
    std::vector<double> levels;
    int canceled = 0;
    int prepared = 0;

    test_dispatcher dispatcher;
    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<scripted_connection> connection = std::make_shared<scripted_connection>(clock);
    scripted_quick_profile profile;
    std::shared_ptr<qor::connection_holder> holder = std::make_shared<qor::connection_holder>();
    std::shared_ptr<synthetic_capture> capture = std::make_shared<synthetic_capture>();
    std::unique_ptr<quick_measurement_proc> proc;
};

TEST_F(quick_measurement_test, before_prepare_lists_are_empty_and_start_reports_2) {
    build(demo());
    EXPECT_TRUE(proc->profiles().empty());
    EXPECT_TRUE(proc->measured_speakers(&basic_speaker_profile::profile1).empty());
    EXPECT_FALSE(proc->processing_switchable(&basic_speaker_profile::profile1));
    proc->start(false, &basic_speaker_profile::profile1, basic_speaker::left());
    wait_for([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], quick_measurement_proc::not_supported);
    // Draining before the checks gives any late callback the chance to show up, so the empty list
    // and the zero count mean something.
    dispatcher.drain();
    std::lock_guard lock(mutex);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(canceled, 0);
}

TEST_F(quick_measurement_test, a_device_without_quick_measurement_reports_2_until_canceled) {
    profile.supports_quick = false;
    build(demo());
    proc->prepare([this] { note([&] { ++prepared; }); });
    wait_for([&] { return errors.size() == 1; });
    // resume() tries the failed preparation again; the profile still refuses, so the same error
    // arrives a second time.
    proc->resume();
    wait_for([&] { return errors.size() == 2; });
    EXPECT_TRUE(proc->cancel());
    wait_for([&] { return canceled == 1; });
    dispatcher.drain();
    EXPECT_EQ(errors, (std::vector<quick_measurement_proc::err_t>{quick_measurement_proc::not_supported,
                                                                     quick_measurement_proc::not_supported}));
    // Two errors but one call: the retry must not go through the profile's pre-quick step again.
    EXPECT_EQ(profile.pre_quick_calls, 1);
    EXPECT_EQ(prepared, 0);
    // The leave-measuring sequence registered first runs on the way out.
    EXPECT_EQ(count_sent("LEAVE"), 1u);
}

TEST_F(quick_measurement_test, demonstration_microphone_delivers_repeated_results_until_canceled) {
    build(demo());
    prepare();
    EXPECT_EQ(proc->profiles(), profile.quick.profiles);
    EXPECT_EQ(proc->measured_speakers(&basic_speaker_profile::profile1), profile.quick.speakers);
    EXPECT_TRUE(proc->processing_switchable(&basic_speaker_profile::profile1));

    // The first argument shows up in the commands: true gives SETUP 1 and TEARDOWN 1, false gives
    // SETUP 0 and TEARDOWN 0.
    proc->start(true, &basic_speaker_profile::profile1, basic_speaker::subwoofer());
    wait_for([&] { return results.size() >= 2; });
    EXPECT_TRUE(proc->cancel());
    wait_for([&] { return canceled == 1; });
    dispatcher.drain();
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(results[0].format(), qor::CVECT_DB_POLAR);
        EXPECT_NE(results[0].a(), results[1].a());  // the stored takes follow each other
        for (double db : levels) EXPECT_TRUE(std::isfinite(db));
        // At least two results came from a single sweep command, and cancel closes the run with
        // the teardown alone. LEAVE is absent because the procedure stays prepared for another
        // start.
        EXPECT_EQ(sent, (std::vector<std::string>{"PRE", "SETUP 1", "SWEEP Subwoofer", "TEARDOWN 1"}));
    }

    // Another speaker: the recorder and the sweeps start again; pause ends it like cancel.
    proc->start(false, &basic_speaker_profile::profile1, basic_speaker::left());
    wait_for([&] { return count_sent("SWEEP Front Left") == 1; });
    proc->pause();
    wait_for([&] { return canceled == 2; });
    EXPECT_EQ(count_sent("SWEEP None"), 0u);
    EXPECT_EQ(count_sent("SETUP 0"), 1u);
    EXPECT_EQ(count_sent("TEARDOWN 0"), 1u);

    proc->cleanup([this] { note([&] { ++prepared; }); });
    // The counter stood at 1 after prepare, so 2 means that cleanup has called back.
    wait_for([&] { return prepared == 2; });
    EXPECT_EQ(count_sent("LEAVE"), 1u);
}

TEST_F(quick_measurement_test, synthetic_capture_failed_polls_restart_recorder_and_sweeps_without_errors) {
    capture->run_in_background(16384, std::chrono::milliseconds(20));
    build(capture->make_handle());
    // Only the first start of the recorder fails. prepare reports it and waits, and the resume
    // below starts it again with success.
    capture->failing_starts = 1;
    proc->prepare([this] { note([&] { ++prepared; }); });
    wait_for([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], quick_measurement_proc::audio_failed);
    proc->resume();
    wait_for([&] { return prepared == 1; });

    {
        std::lock_guard lock(mutex);
        // Set under the mutex because the send hook reads and changes this map while holding it.
        failures_left["SWEEP Front Left"] = 2;  // the first try and the engine's own retry
    }
    proc->start(false, &basic_speaker_profile::profile1, basic_speaker::left());
    wait_for([&] { return errors.size() == 2; });
    EXPECT_EQ(errors[1], quick_measurement_proc::command_failed);
    proc->resume();
    wait_for([&] { return results.size() >= 1; });
    // Taken before the error is injected, so that the later comparison proves the recorder was
    // started anew.
    const int starts_before = capture->starts;
    capture->inject_error("AudioUnitRender() failed");
    // Four sweeps: two refused attempts, one after resume that succeeded, and one after the
    // injected error. The single "SWEEP None" stops the sound in between.
    wait_for([&] { return count_sent("SWEEP None") == 1 && count_sent("SWEEP Front Left") == 4; });
    const std::size_t seen = results.size();
    // Asks for two results more than were seen, so a single one already on its way cannot satisfy
    // the wait.
    wait_for([&] { return results.size() > seen + 1; });
    EXPECT_TRUE(proc->cancel());
    wait_for([&] { return canceled == 1; });
    dispatcher.drain();
    std::lock_guard lock(mutex);
    // Still the two errors from before: a failed take during a run is recovered without telling
    // the user.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_GT(capture->starts, starts_before);
    // The failed take stops the sweep only; the run is closed once, when it ends.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SWEEP None"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "TEARDOWN 0"), 1);
    EXPECT_EQ(sent.back(), "TEARDOWN 0");
    // A live tone in the room reads well above the silent floor.
    EXPECT_GT(levels.back(), -200.0);
}

// Checks the rating on a curve with a step in it: magnitude 2 from 30 to 200 Hz and 1 elsewhere,
// sampled in steps of 5 percent from 10 Hz to 20 kHz.
TEST(quick_measurement_sensitivity, rated_over_the_speakers_band_and_silence_is_minus_800) {
    std::vector<double> x, mag;
    for (double f = 10; f < 20000; f *= 1.05) {
        x.push_back(f);
        mag.push_back(f >= 30 && f <= 200 ? 2.0 : 1.0);
    }
    CCurve c(x.size(), qor::CINDX_FREQUENCY, qor::CVECT_POLAR, mag.data(), nullptr, x.data());
    // Each call gets its own copy, so nothing the first rating does to its curve can affect the
    // second.
    CCurve sub = c, other = c;
    // Rated as a subwoofer only the raised part may count: 20 * log10(2), about 6.02 dB. Rated as
    // another speaker the raised part must not count, which leaves 20 * log10(1) = 0 dB.
    EXPECT_NEAR(qor::quick_measurement_proc_impl::sensitivity_db(sub, true), 20 * std::log10(2.0), 1e-9);
    EXPECT_NEAR(qor::quick_measurement_proc_impl::sensitivity_db(other, false), 0.0, 1e-9);
    std::fill(mag.begin(), mag.end(), 0.0);
    CCurve silent(x.size(), qor::CINDX_FREQUENCY, qor::CVECT_POLAR, mag.data(), nullptr, x.data());
    // Zero has no finite logarithm. The expected -800 dB equals 20 * log10(1e-40), so silence
    // still yields a finite number.
    EXPECT_NEAR(qor::quick_measurement_proc_impl::sensitivity_db(silent, false), -800.0, 1e-9);
}

}  // namespace
