// A reader of a listed device racing its re-announcements: the texts it reads are whole copies
// of one announcement or the next, never a torn mix. Run under ThreadSanitizer as well.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/profiles/stand_in_profile.h"
#include "device/target_profile_manager.h"
#include "procedures/discovery_and_query_proc.h"
#include "support/fakes/fake_finder.h"
#include "support/fakes/test_dispatcher.h"

using namespace std::chrono_literals;

namespace {

// Builds the same device for every round, with a name that depends on the round: round 0 gives
// "a", round 27 gives 28 times "b". Keeping the other fields fixed makes later rounds updates of
// one listed device instead of new devices.
qor::mini_pals::discovery_and_connection::hdevice_descriptor_t announcement(int round) {
    qor::mini_pals::discovery_and_connection::hdevice_descriptor_t d;
    d.finder_index = 3;
    d.port = 7;
    d.path = "usb:1-2";
    // The name's length changes too, so that a torn read would show.
    d.friendly_name = std::string(static_cast<std::size_t>(1 + round % 40), static_cast<char>('a' + round % 26));
    d.code_name = "SUB1";
    d.serial_number = "S1";
    return d;
}

// A whole name is one letter repeated. Neighbouring rounds use different letters, so a mix of two
// names fails here.
bool well_formed(const std::string& name) {
    return !name.empty() && name.find_first_not_of(name.front()) == std::string::npos;
}

}  // namespace

TEST(discovery_race_test, readers_see_whole_texts_while_the_scan_overwrites_them) {
    qor::test::stand_in_profile profile(qor::Brand::HOLMUND, "SUB1", "Sub One");
    qor::profile_families families;
    families.subwoofers = {&profile};
    qor::target_profile_manager manager(qor::AppType::all_models, families);
    auto finder = std::make_shared<qor::test::fake_finder>();
    std::vector<qor::AppConnection> connections{qor::AppConnection::usb};
    qor::discovery_settings settings;
    // The real clock: the device keeps being heard, so it is never lost while the test runs.
    settings.finder_config = [finder] {
        qor::mini_pals::discovery_and_connection::finder_config config;
        // Returns the same finder whenever it is asked, so the scan hears what the test announces
        // on it.
        config.usb = [finder](std::size_t) { return finder; };
        return config;
    };
    qor::test::test_dispatcher dispatcher;
    // Guards device, which the found callback sets while the test polls for it.
    std::mutex m;
    std::shared_ptr<qor::dev_info_t> device;
    std::atomic<int> updates{0};
    std::atomic<bool> stopped{false};
    auto proc = qor::create_discovery_and_query_proc(&dispatcher, &manager, connections, {}, "", settings);
    proc->start_discovery(
        [&](auto d) {
            std::lock_guard<std::mutex> lock(m);
            device = d;
        },
        [&](auto) { ++updates; }, [](auto) {}, [](auto) {}, [&] { stopped = true; });

    // Round 0 makes the device appear through the found callback; later rounds arrive through the
    // update callback and are counted there.
    finder->announce(announcement(0));
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    std::shared_ptr<qor::dev_info_t> listed;
    while (!listed && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(1ms);
        std::lock_guard<std::mutex> lock(m);
        listed = device;
    }
    // Must come before the reader threads start: returning from the test with a joinable
    // std::thread would terminate the program.
    ASSERT_TRUE(listed);

    std::atomic<bool> reading{true};
    std::atomic<int> torn{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (reading) {
                // One copy is taken and then examined, so the check applies to a single read.
                const std::string name = listed->friendly_name();
                // These texts are the same in each round, so any other value means a damaged read.
                if (!well_formed(name) || listed->serial_number() != "S1" || listed->model_name() != "Sub One" ||
                    listed->path() != "usb:1-2" || listed->brand_name().empty() || listed->is_demo()) {
                    ++torn;
                }
                ++reads;
            }
        });
    }
    constexpr int rounds = 300;
    for (int round = 1; round <= rounds; ++round) {
        finder->announce(announcement(round));
        // After rounds 100, 200 and 300 the test lets the finder's queue empty, so the
        // announcements do not all pile up at once.
        if (round % 100 == 0) {
            while (finder->pending() > 0 && std::chrono::steady_clock::now() < give_up) {
                std::this_thread::sleep_for(100us);
            }
        }
    }
    // An empty queue is not enough, since the last update callbacks may still be on their way.
    while ((finder->pending() > 0 || updates.load() < rounds) && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(1ms);
    }
    // The readers are joined before the counters are checked, so no read is still in progress.
    reading = false;
    for (auto& t : readers) {
        t.join();
    }
    // Exactly 300: each round from 1 on counts once, and round 0 is not an update.
    EXPECT_EQ(updates.load(), rounds);
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
    // The last announcement must have won: round 300 gives 21 times "o".
    EXPECT_EQ(listed->friendly_name(), announcement(rounds).friendly_name);

    ASSERT_TRUE(proc->cancel());
    // Five more seconds are allowed, so a slow run that used up the first deadline can still stop
    // in order.
    while (!stopped && std::chrono::steady_clock::now() < give_up + 5s) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(stopped);
    // The procedure goes first and the queue is drained after it, while the locals captured by the
    // callbacks are still alive.
    proc.reset();
    dispatcher.drain();
}
