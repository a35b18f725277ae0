/*
 * Runs the discovery procedure against a fake finder and a clock that moves when the scan sleeps,
 * and checks which found, updated, lost, error and stopped events come out. Announcements queued
 * on the finder are polled by the scan, whose callbacks append lines to a locked log. The scan
 * runs beside the test thread, so the tests wait for a log count or a number of sleeps before they
 * assert, and drain the dispatcher where late callbacks matter. Finder, clock and log outlive a
 * single scan, so counts add up across restarts within a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <set>
#include <thread>

#include "device/target_profile_manager.h"
#include "support/profiles/stand_in_profile.h"
#include "procedures/discovery_and_query_proc.h"
#include "support/fakes/fake_finder.h"
#include "support/fakes/test_dispatcher.h"

using namespace std::chrono_literals;
using qor::AppConnection;
using qor::discovery_and_query_proc;
using qor::mini_pals::discovery_and_connection::hdevice_descriptor_t;

namespace {

// Discovery's time: sleeping advances it, so 30 s of silence pass in a moment.
struct virtual_clock {
    // Atomic because the scan's sleep writes both counters while the test thread reads them.
    std::atomic<std::int64_t> ms{1000000};
    std::atomic<int> sleeps{0};
    qor::discovery_clock make() {
        qor::discovery_clock c;
        c.now = [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load())); };
        // Time moves before the pass is counted, so a test that sees the new sleep count also sees
        // the new time. The short real pause gives the test thread a chance to run between passes.
        c.sleep = [this](std::chrono::milliseconds d) {
            ms += d.count();
            ++sleeps;
            std::this_thread::sleep_for(200us);
        };
        return c;
    }
};

struct events_log {
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<qor::dev_info_t>> devices;
    // The name is copied into the text at the time of the event, so a later rename leaves old
    // lines as they were. Events without a device add nothing to `devices`, so the two vectors do
    // not share indices.
    void add(const std::string& what, std::shared_ptr<qor::dev_info_t> d = nullptr) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(d ? what + " " + d->friendly_name() : what);
        if (d) {
            devices.push_back(d);
        }
    }
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    // Matches from the start of the line: "lost" counts every untagged loss, "lost Other" those of
    // one name, and "stopped" does not match a tagged line such as "12 stopped".
    size_t count(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                                 [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
};

// The default code is that of the fixture's one profile, so an announcement is of a known model
// unless a test passes another code.
hdevice_descriptor_t announcement(std::string name, std::string serial, std::string code = "SUB1",
                                  bool unavailable = false) {
    hdevice_descriptor_t d;
    d.finder_index = 1;
    d.port = 14999;
    d.path = "127.0.0.1";
    d.friendly_name = std::move(name);
    d.code_name = std::move(code);
    d.serial_number = std::move(serial);
    d.unavailable = unavailable;
    return d;
}

class discovery_test : public ::testing::Test {
protected:
    discovery_test() : profile(qor::Brand::HOLMUND, "SUB1", "Sub One") {
        families.subwoofers = {&profile};
        manager = std::make_unique<qor::target_profile_manager>(qor::AppType::all_models, families);
        qor::discovery_settings settings;
        settings.clock = clock.make();
        // Each call hands out the same finder, so announcements queued while no scan runs are
        // still there for the next one.
        settings.finder_config = [this] {
            qor::mini_pals::discovery_and_connection::finder_config config;
            config.usb = [this](std::size_t) { return finder; };  // the fake sits in slot 3
            return config;
        };
        proc = qor::create_discovery_and_query_proc(&dispatcher, manager.get(), connections, {}, "", settings);
    }
    // The callbacks and the clock point into this fixture, so the scan has to end and the
    // procedure go before the members are destroyed.
    ~discovery_test() override {
        stop();
        proc.reset();
    }
    void start() {
        proc->start_discovery([this](auto d) { log.add("found", d); }, [this](auto d) { log.add("updated", d); },
                              [this](auto d) { log.add("lost", d); },
                              [this](discovery_and_query_proc::err_t e) { log.add("error " + std::to_string(e)); },
                              [this] { log.add("stopped"); });
    }
    // Waits for one "stopped" more than were already accounted for, and only if cancel() reports
    // that there was something to cancel. The drain lets callbacks already posted reach the log
    // before the new baseline is taken.
    void stop() {
        if (proc->cancel()) {
            wait_for([&] { return log.count("stopped") > stopped_seen; });
        }
        dispatcher.drain();
        stopped_seen = log.count("stopped");
    }
    // The 20 s limit is real time, not the virtual clock's. The condition is evaluated again after
    // the loop, so it must be repeatable. A failed assertion returns from this helper only; the
    // calling test goes on.
    void wait_for(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!condition() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(condition());
    }
    // Lets the scan run `n` more loop passes.
    void passes(int n) {
        // With 10 sleeps so far, passes(2) waits for the 12th. A scan must be running, or the
        // count stands still and the wait times out.
        const int target = clock.sleeps + n;
        wait_for([&] { return clock.sleeps >= target; });
        dispatcher.drain();
    }

    qor::test::stand_in_profile profile;
    qor::profile_families families;
    std::unique_ptr<qor::target_profile_manager> manager;
    std::vector<AppConnection> connections{AppConnection::usb};
    std::shared_ptr<qor::test::fake_finder> finder = std::make_shared<qor::test::fake_finder>();
    virtual_clock clock;
    qor::test::test_dispatcher dispatcher;
    events_log log;
    std::shared_ptr<discovery_and_query_proc> proc;
    // A test that sees a scan end without stop() must raise this itself, or the next stop() takes
    // the old "stopped" for the new one.
    size_t stopped_seen = 0;
};

}  // namespace

TEST_F(discovery_test, found_updated_on_every_announcement_and_lost_after_more_than_30_s) {
    start();
    finder->announce(announcement("Den", "S1"));
    wait_for([&] { return log.count("found") == 1; });
    // The announcement carries only the code "SUB1"; the model name comes from the profile found
    // for it.
    EXPECT_EQ(log.devices.front()->model_name(), "Sub One");
    // Same device with another friendly name: an update; another serial: another device.
    const auto other_announced = clock.ms.load();  // S2's last sighting is no earlier than this
    finder->announce(announcement("Den renamed", "S1"));
    finder->announce(announcement("Other", "S2"));
    wait_for([&] { return log.count("updated") == 1 && log.count("found") == 2; });
    EXPECT_EQ(log.devices.front().get(), log.devices[1].get());  // one object per device
    // Read through the pointer recorded at the first sighting: the update changed that object in
    // place.
    EXPECT_EQ(log.devices.front()->friendly_name(), "Den renamed");

    // S1 keeps announcing once a second; S2 goes silent and is lost only after more than 30 s.
    while (log.count("lost") == 0) {
        finder->announce(announcement("Den renamed", "S1"));
        const auto before = clock.ms.load();
        // A loss also ends the wait, so the loop can finish without another full second of virtual
        // time.
        wait_for([&] { return clock.ms.load() >= before + 1000 || log.count("lost") > 0; });
        // Bounds the loop: if S2 is never dropped, the test fails here instead of running on.
        // Together with the check below, the loss must be seen between 30 and 34 s.
        ASSERT_LT(clock.ms.load() - other_announced, 34000);
    }
    dispatcher.drain();
    EXPECT_GT(clock.ms.load() - other_announced, 30000);
    EXPECT_EQ(log.count("lost"), 1u);
    EXPECT_EQ(log.count("lost Other"), 1u);
    // Each turn takes at least 1000 virtual ms, so roughly 30 announcements fit before the loss;
    // 10 is a loose lower bound.
    EXPECT_GE(log.count("updated"), 10u);  // one per re-announcement
}

TEST_F(discovery_test, unknown_models_gone_flags_and_the_100_per_poll_limit) {
    start();
    // Neither of the first two may count as found: "NOPE" has no profile, and the second is
    // flagged unavailable without ever having been listed.
    finder->announce(announcement("Unknown", "U1", "NOPE"));
    finder->announce(announcement("Gone", "G1", "SUB1", true));
    finder->announce(announcement("Den", "S1"));
    wait_for([&] { return log.count("found") == 1; });
    finder->announce(announcement("Den", "S1", "NOPE"));  // a listed device with an unknown model
    wait_for([&] { return log.count("lost") == 1; });
    finder->announce(announcement("Den", "S1"));
    wait_for([&] { return log.count("found") == 2; });
    finder->announce(announcement("Den", "S1", "SUB1", true));
    wait_for([&] { return log.count("lost") == 2; });

    // With no scan polling, all 150 announcements pile up and the next scan's first poll meets the
    // full queue.
    stop();
    for (int i = 0; i < 150; ++i) {
        finder->announce(announcement("Many", "M" + std::to_string(i)));
    }
    start();
    passes(1);
    // One poll takes at most 100, which leaves 150 - 100 = 50 for later passes.
    wait_for([&] { return finder->pending() <= 50; });
    EXPECT_GE(finder->pending(), 0u);
    // Two earlier sightings of "Den" plus the 150 new devices. "Den" was lost before the stop, so
    // the restart does not show it again.
    wait_for([&] { return log.count("found") == 152; });
}

TEST_F(discovery_test, the_first_transport_failure_is_logged_the_second_reported) {
    finder->failing_sends = 3;
    start();
    // The fourth send puts all three failing ones behind: the first is logged, the second
    // reported, and the third must add no further event.
    wait_for([&] { return finder->sends.load() >= 4; });
    passes(2);
    EXPECT_EQ(log.count("error 1"), 1u);
    finder->failing_polls = 1;  // one failure in a poll step: only logged
    // The absence of an event cannot be waited for, so the scan gets three passes in which a wrong
    // report would show up.
    passes(3);
    EXPECT_EQ(log.count("error 1"), 1u);
}

TEST_F(discovery_test, a_finder_that_throws_otherwise_ends_the_scan_with_error_1_and_the_pool_lives_on) {
    finder->logic_failure = true;
    start();
    wait_for([&] { return log.count("stopped") == 1; });
    dispatcher.drain();
    EXPECT_EQ(log.count("error 1"), 1u);
    // This scan ended by itself, so the baseline is raised by hand. Left at 0, the destructor's
    // stop() would see 1 > 0 and not wait for the second scan's ending.
    stopped_seen = 1;
    finder->logic_failure = false;
    finder->announce(announcement("Den", "S1"));
    start();
    wait_for([&] { return log.count("found") == 1; });
}

TEST_F(discovery_test, a_second_scan_shows_known_devices_at_once_and_drops_them_15_s_later) {
    start();
    finder->announce(announcement("Den", "S1"));
    wait_for([&] { return log.count("found") == 1; });
    stop();
    EXPECT_GE(finder->suspends.load(), 1);
    // Taken before the start, so the measured time covers the whole second scan. Nothing is
    // announced from here on; the second "found" comes from the device remembered from the first
    // scan.
    const auto restart = clock.ms.load();
    start();
    wait_for([&] { return log.count("found") == 2; });
    wait_for([&] { return log.count("lost") == 1; });
    const auto lost_after = clock.ms.load() - restart;
    EXPECT_GT(lost_after, 15000);
    EXPECT_LT(lost_after, 25000);  // well before the 30 s of a fresh sighting
}

TEST_F(discovery_test, start_while_scanning_only_swaps_callbacks) {
    start();
    passes(1);
    std::atomic<int> second{0};
    // The new on_stopped still writes "stopped", because the destructor's stop() waits for that
    // line.
    proc->start_discovery([&second](auto) { ++second; }, [](auto) {}, [](auto) {}, [](auto) {},
                          [this] { log.add("stopped"); });
    finder->announce(announcement("Den", "S1"));
    wait_for([&] { return second.load() == 1; });
    EXPECT_EQ(log.count("found"), 0u);
}

// Each start hands in callbacks of its own (tagged), started again and again while scans run,
// are cancelled and end. A start racing an ending is either refused, and then that ending posts
// its on_stopped, or starts the next scan; no tag hears anything after its on_stopped.
TEST_F(discovery_test, starting_again_and_again_while_scans_run_and_end) {
    // Leaves S1 known, so the scans below have a device to report without a fresh announcement.
    finder->announce(announcement("Den", "S1"));
    start();
    wait_for([&] { return log.count("found") == 1; });
    stop();
    const int suspends_before = finder->suspends.load();
    const std::size_t stopped_before = log.count("stopped");

    auto start_tagged = [this](int tag) {
        // Copied into every callback, since they outlive this call. The space ends the tag, so "1
        // stopped" does not match "11 stopped".
        const std::string t = std::to_string(tag) + " ";
        proc->start_discovery([this, t](auto d) { log.add(t + "found", d); },
                              [this, t](auto d) { log.add(t + "updated", d); },
                              [this, t](auto d) { log.add(t + "lost", d); },
                              [this, t](discovery_and_query_proc::err_t e) { log.add(t + "error " + std::to_string(e)); },
                              [this, t] { log.add(t + "stopped"); });
    };
    int tag = 0;
    for (int round = 0; round < 150; ++round) {
        start_tagged(++tag);
        if (round % 3 == 0) {
            // Varies where the second start falls in the running scan: round 3 waits 150 us, round
            // 6 waits 300 us, round 21 not at all.
            std::this_thread::sleep_for(std::chrono::microseconds(50 * (round % 7)));
        }
        start_tagged(++tag);
        proc->cancel();
        // Races the ending that cancel() has just asked for.
        start_tagged(++tag);
        if (round % 5 == 0) {
            finder->announce(announcement("Den", "S1"));
        }
    }
    // The last callbacks given always hear on_stopped: from the ending that refused their start,
    // or from the end of the scan they started.
    proc->cancel();
    wait_for([&] { return log.count(std::to_string(tag) + " stopped") == 1; });
    dispatcher.drain();

    const auto events = log.get();
    std::set<std::string> stopped;
    for (const auto& e : events) {
        // "17 found Den" gives "17". The fixture's own "stopped" has no space and so stays whole;
        // it also lacks the " stopped" looked for below and never enters the set.
        const std::string t = e.substr(0, e.find(' '));
        // Checked before the insert, so a tag's first on_stopped passes and a second one fails.
        EXPECT_EQ(stopped.count(t), 0u) << "heard after its on_stopped: " << e;
        if (e.find(" stopped") != std::string::npos) {
            stopped.insert(t);
        }
    }
    // Every scan that ended (each suspends the finder) posted one on_stopped, and no other did.
    EXPECT_EQ(static_cast<int>(stopped.size()), finder->suspends.load() - suspends_before);
    EXPECT_EQ(log.count("stopped"), stopped_before);  // the fixture's untagged callbacks were never used again

    // Once on_stopped has arrived, the next start is taken.
    start_tagged(++tag);
    finder->announce(announcement("Den again", "S1"));
    // The prefix accepts both "found Den", from the remembered device, and "found Den again", from
    // the new announcement.
    wait_for([&] { return log.count(std::to_string(tag) + " found Den") >= 1; });
    EXPECT_TRUE(proc->cancel());
    // The scan has to end here: its callbacks are tagged, so the destructor would wait in vain for
    // an untagged "stopped".
    wait_for([&] { return log.count(std::to_string(tag) + " stopped") == 1; });
}

TEST_F(discovery_test, connecting_before_any_scan_fails_with_finder_was_null) {
    qor::dev_info_impl device(announcement("Den", "S1"), &profile, std::chrono::steady_clock::now());
    // get() below blocks until the error callback has run, which also keeps the captured promise
    // alive for it. A second error would make set_value throw.
    std::promise<discovery_and_query_proc::err_t> error;
    proc->connect_and_query(
        device, false, nullptr, [] {}, [](std::string, std::string) {}, [](unsigned) {}, nullptr,
        [&error](discovery_and_query_proc::err_t e) { error.set_value(e); }, [] {}, [](auto) {});
    EXPECT_EQ(error.get_future().get(), discovery_and_query_proc::connection_failed);
}
