// The discovery procedure keeps its own copy of the connection kinds it was built with: a
// caller may hand in a temporary list, and the finder is built from it only at the first scan.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

#include "support/profiles/connect_test_profile.h"
#include "device/target_profile_manager.h"
#include "procedures/discovery_and_query_proc.h"
#include "simulator/device_shim_ozb.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"

namespace {

using namespace std::chrono_literals;

// Runs one scan against a simulated device and expects it to be found exactly once.
TEST(discovery_connection_kinds, a_temporary_list_of_kinds_still_serves_the_first_scan) {
    qor::test::temp_folder tmp;
    qor::test::connect_test_profile profile("SC12");
    qor::profile_families families;
    families.subwoofers = {&profile};
    qor::target_profile_manager manager(qor::AppType::all_models, families);
    auto shim = std::make_shared<qor::device_shim::device_shim_ozb>((tmp / "sub.json").string(),
                                                                     qor::device_shim::OZB_SELCOURT,
                                                                     std::istringstream("{}"));
    qor::test::test_dispatcher dispatcher;
    qor::discovery_settings settings;
    // A default finder configuration is enough, because the device to be found is the shim handed
    // over below.
    settings.finder_config = [] { return qor::mini_pals::discovery_and_connection::finder_config{}; };
    // The braced lists are temporaries that are gone when this statement ends, before
    // start_discovery() runs. A procedure that kept a reference to the kinds would read a dead
    // list at its first scan.
    auto proc = qor::create_discovery_and_query_proc(&dispatcher, &manager, {qor::AppConnection::demo}, {shim}, "",
                                                     settings);
    std::atomic<int> found{0};
    std::atomic<bool> stopped{false};
    proc->start_discovery([&](auto) { ++found; }, [](auto) {}, [](auto) {},
                          [](qor::discovery_and_query_proc::err_t) {}, [&] { stopped = true; });
    // One deadline serves both waits, so a missing device fails the check below instead of hanging
    // the test.
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (found == 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(found.load(), 1);
    // The stop callback is awaited only when cancel() returns true.
    if (proc->cancel()) {
        while (!stopped && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    }
    // The callbacks hold references to found and stopped, so queued ones are run while those
    // locals still exist.
    dispatcher.drain();
    proc.reset();
}

}  // namespace
