/*
 * Runs the library from its entry point, qor_lib::initialize, with a test dispatcher and without
 * real hardware: devices are simulated ones or a fake one on 127.0.0.1. The discovery tests start
 * the procedure with callbacks that write into an events record, wait for or step through the
 * expected events, then stop the procedure and compare the record with the device registry. Demo
 * mode has to be chosen before the discovery procedure is first requested. The remaining tests
 * check the connection kinds by application type and the lists of brands and device names. Logging
 * and the model registry are set up once and shared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

#include "device/target_profile_manager.h"
#include "procedures/dev_info.h"
#include "procedures/lifetime_impl.h"
#include "procedures/qor_lib.h"
#include "simulator/demo_devices.h"
#include "simulator/ozb_demo_models.h"
#include "simulator/receiver_demo_models.h"
#include "support/fakes/fake_network_device.h"
#include "support/fakes/stepped_clock.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/test_families.h"

using namespace std::chrono_literals;
using qor::AppConnection;
using qor::AppType;
using qor::discovery_and_query_proc;

namespace {

// Logging is set up once per process; every test of this file shares its folder.
const qor::test::temp_folder& log_folder() {
    static qor::test::temp_folder folder;
    // The comma expression makes the call the initialiser of a static, so it runs once, after the
    // folder above has been created.
    static const bool initialised = (qor::qor_lib::logging_early_initialize(folder.str()), true);
    (void)initialised;
    return folder;
}

// The library's registry of the installed device families; the discovery tests need models
// that the simulated and loopback devices can announce.
const std::vector<const qor::target_profile*>& installed_models() {
    static const qor::target_profile_manager manager = [] {
        // The families are installed before the manager is built, and both happen here only on the
        // first call.
        qor::test::install_families_for_tests();
        return qor::target_profile_manager(AppType::all_models);
    }();
    return manager.get_all_supported_target_devices();
}

// The network transport on loopback: the finder listens on a fresh port of 127.0.0.1 (a new
// one whenever discovery rebuilds its finder) and queries 127.0.0.1:query_port. No other
// transport is opened.
qor::discovery_settings loopback_settings(std::uint16_t query_port,
                                          std::shared_ptr<std::atomic<std::uint16_t>> listen_port = nullptr) {
    qor::discovery_settings settings;
    // Captures by value, since the function runs later, whenever a finder is built, after this
    // call has returned.
    settings.finder_config = [query_port, listen_port] {
        qor::mini_pals::discovery_and_connection::finder_config config;
        config.network.bind_address = "127.0.0.1";
        config.network.bind_port = qor::test::free_udp_port();
        config.network.broadcast_address = "127.0.0.1";
        config.network.broadcast_port = query_port;
        if (listen_port) {
            *listen_port = config.network.bind_port;
        }
        return config;
    };
    return settings;
}

// Record of one discovery run. The mutex guards log and found, which callbacks fill while the
// test's thread polls count. The callbacks of start capture this, so an object must outlive the
// discovery it was given to; stop expects a single "stopped", so each run needs a fresh object.
struct events {
    std::mutex mutex;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<qor::dev_info_t>> found;
    void add(const std::string& e) {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(e);
    }
    std::size_t count(const std::string& e) {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), e));
    }
    void start(discovery_and_query_proc* proc) {
        proc->start_discovery(
            [this](auto d) {
                // Takes the lock directly and not through add, which would lock the same
                // non-recursive mutex again. One lock for both pushes keeps the number of "found"
                // entries equal to found.size().
                std::lock_guard<std::mutex> lock(mutex);
                log.push_back("found");
                found.push_back(d);
            },
            [this](auto) { add("updated"); }, [this](auto) { add("lost"); },
            [this](discovery_and_query_proc::err_t e) { add("error " + std::to_string(e)); },
            [this] { add("stopped"); });
    }
};

// Polls condition every millisecond without holding a lock, so the condition may call
// events::count. The last evaluation after the loop decides, so a condition that comes true right
// at the limit still counts. The steady clock keeps the limit independent of changes to the system
// time.
bool wait_for(const std::function<bool()>& condition, std::chrono::seconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

void stop(discovery_and_query_proc* proc, events& e, qor::test::test_dispatcher& dispatcher) {
    // Only a cancel that answers true is followed by a "stopped" event worth waiting for. The
    // drain afterwards runs what the dispatcher still holds before the caller reads the record.
    if (proc->cancel()) {
        EXPECT_TRUE(wait_for([&] { return e.count("stopped") == 1; }));
    }
    dispatcher.drain();
}

}  // namespace

TEST(qor_lib_test, demo_mode_discovers_the_simulated_subwoofers_and_receivers_through_the_multi_finder) {
    namespace sim = qor::device_shim;
    const auto& folder = log_folder();
    const char* const state_files[] = {sim::SELCOURT_SUB_STATE_FILE,        sim::HOLMUND_SUB_STATE_FILE,
                                       sim::HOLMUND_SECOND_SUB_STATE_FILE,  sim::EARLIER_RECEIVER_STATE_FILE,
                                       sim::CURRENT_PROCESSOR_STATE_FILE,   sim::COMPACT_RECEIVER_STATE_FILE};
    for (const char* name : state_files) {
        // Files left in the shared folder would satisfy the exists check at the end without this
        // run having written them. Removing a missing file is no error.
        std::filesystem::remove(folder / name);
    }
    qor::test::test_dispatcher dispatcher;
    events e;
    {
        auto lib = qor::qor_lib::initialize(static_cast<AppType>(0), &dispatcher, "", folder.str(),
                                            loopback_settings(qor::test::free_udp_port()));
        ASSERT_FALSE(installed_models().empty());
        // Has to come before the first get_discovery_proc; a later switch adds no simulated
        // devices.
        lib->set_demo_mode(true);
        auto* proc = lib->get_discovery_proc();
        ASSERT_NE(proc, nullptr);
        EXPECT_EQ(lib->get_discovery_proc(), proc);
        e.start(proc);
        // A poll ends at the first empty entry of the simulated devices, so the seven (three
        // subwoofers, three receivers and the integrated amplifier) arrive over several polls:
        // wait for their found events.
        EXPECT_TRUE(wait_for([&] { return e.count("found") >= 7; }));
        stop(proc, e, dispatcher);

        std::set<std::string> models;
        for (const auto& d : e.found) {
            EXPECT_TRUE(d->is_demo());
            EXPECT_EQ(d->path(), "demo mode");
            models.insert(d->model_name());
        }
        std::set<std::string> expected;
        for (std::size_t kind = 0; kind < 3; ++kind) {
            const auto* profile = qor::target_profile_manager::LookupAnyByModel(sim::OZB_DEMO_MODEL_CODES[kind]);
            ASSERT_NE(profile, nullptr) << sim::OZB_DEMO_MODEL_CODES[kind];
            expected.insert(std::string(profile->friendly_name()));
        }

        // The receivers by their positions, each with the profile of its family's model; the
        // stereo amplifier is at position 5.
        struct receiver {
            std::uint16_t position;
            const char* friendly;
            std::string_view model;
        };
        const receiver receivers[] = {
            {3, "Demo_Receiver", sim::EARLIER_RECEIVER_MODEL_CODES[sim::EARLIER_RECEIVER_DEMO_TYPE]},
            {4, "Demo_Processor", sim::CURRENT_RECEIVER_MODEL_CODES[sim::CURRENT_PROCESSOR_DEMO_INDEX]},
            {6, "Demo_Compact", sim::CURRENT_RECEIVER_MODEL_CODES[sim::COMPACT_RECEIVER_DEMO_INDEX]},
        };
        std::set<std::uint16_t> positions;
        for (const auto& d : e.found) {
            const auto* impl = dynamic_cast<const qor::dev_info_impl*>(d.get());
            ASSERT_NE(impl, nullptr);
            // For a simulated device the port field carries its position and not a network port.
            positions.insert(impl->descriptor().port);
        }
        // Seven distinct positions here and exactly seven "found" events below mean that no device
        // was announced twice. The set of model names alone could not show that, since it swallows
        // duplicates.
        EXPECT_EQ(positions, (std::set<std::uint16_t>{0, 1, 2, 3, 4, 5, 6}));
        for (const auto& r : receivers) {
            const auto* profile = qor::target_profile_manager::LookupAnyByModel(std::string(r.model));
            ASSERT_NE(profile, nullptr) << r.model;
            expected.insert(std::string(profile->friendly_name()));
            const auto found = std::find_if(e.found.begin(), e.found.end(), [&](const auto& d) {
                return dynamic_cast<const qor::dev_info_impl&>(*d).descriptor().port == r.position;
            });
            ASSERT_NE(found, e.found.end()) << r.position;
            const auto& impl = dynamic_cast<const qor::dev_info_impl&>(**found);
            EXPECT_EQ(impl.friendly_name(), r.friendly);
            EXPECT_EQ(impl.profile(), profile) << r.position;
            EXPECT_EQ(impl.model_name(), profile->friendly_name()) << r.position;
            EXPECT_EQ(impl.brand_name(), "Verrin") << r.position;
        }
        const auto* amplifier = qor::target_profile_manager::LookupAnyByModel(sim::LYD_IA_DEMO_MODEL_CODE);
        ASSERT_NE(amplifier, nullptr);
        expected.insert(std::string(amplifier->friendly_name()));
        EXPECT_EQ(models, expected);
        EXPECT_EQ(e.count("found"), 7u);
        EXPECT_EQ(e.count("error 1"), 0u);
    }
    // The simulated devices keep their state in the log folder.
    for (const char* name : state_files) {
        // Checked after lib is destroyed, so a file written as late as shutdown counts too.
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
    EXPECT_TRUE(dispatcher.errors().empty());
}

TEST(qor_lib_test, loopback_device_is_found_updated_and_lost_at_the_first_sweep_after_30_s_of_silence) {
    const auto& folder = log_folder();
    qor::test::test_dispatcher dispatcher;
    // Until it is released, time moves by clock.step(), so 30 s of silence pass without a real
    // wait.
    qor::test::stepped_clock clock;
    events e;
    auto lib_probe = qor::qor_lib::initialize(AppType::all_models, &dispatcher, "", folder.str());
    lib_probe.reset();
    const auto& models = installed_models();
    ASSERT_FALSE(models.empty());

    qor::test::fake_device_identity identity;
    identity.code_name = std::string(models.front()->name());
    identity.friendly_name = "Loopback Sub";
    auto announcer = std::make_unique<qor::test::fake_network_device>(identity);
    // The fake device exists before the settings because discovery has to query the port it was
    // given.
    auto settings = loopback_settings(announcer->udp_port());
    settings.clock = clock.make();
    auto lib = qor::qor_lib::initialize(AppType::all_models, &dispatcher, "", folder.str(), settings);
    // Demo mode was never switched on: no simulated devices.
    auto* proc = lib->get_discovery_proc();
    EXPECT_TRUE(static_cast<qor::qor_lib_impl*>(lib.get())->demo_devices().empty());
    e.start(proc);

    std::chrono::milliseconds last_heard{0};
    std::size_t heard = 0;
    // Runs one pass; notes the pass's time when the device was heard in it.
    auto pass = [&] {
        const auto t = clock.step();
        // Drained before counting, so that the callbacks of this pass are credited to its time t.
        dispatcher.drain();
        const auto now_heard = e.count("found") + e.count("updated");
        if (now_heard > heard) {
            heard = now_heard;
            last_heard = t;
        }
        return t;
    };
    // Found, then updated on re-announcements (the device answers every query).
    for (int i = 0; i < 2000 && e.count("updated") < 2; ++i) {
        pass();
        std::this_thread::sleep_for(1ms);  // lets the device's answer arrive
    }
    ASSERT_EQ(e.count("found"), 1u);
    ASSERT_GE(e.count("updated"), 2u);
    EXPECT_EQ(e.found.front()->friendly_name(), "Loopback Sub");
    EXPECT_FALSE(e.found.front()->is_demo());

    // The announcer stops; answers already on their way may still arrive.
    announcer.reset();
    std::chrono::milliseconds lost_at{0};
    for (int i = 0; i < 1000 && e.count("lost") == 0; ++i) {
        // An answer still under way moves last_heard on, so the silence is measured from the last
        // hearing and not from the moment the device stopped.
        const auto t = pass();
        if (e.count("lost") == 1) {
            lost_at = t;
        }
    }
    ASSERT_EQ(e.count("lost"), 1u);
    // Strictly more than 30 s: with the device last heard at 5000 ms, the loss must fall after
    // 35000 ms and no later than 35300 ms.
    EXPECT_GT(lost_at - last_heard, 30s);
    // At most one request pass lies between the limit and the sweep that drops it.
    EXPECT_LE(lost_at - last_heard, 30s + 300ms);
    EXPECT_EQ(e.count("error 1"), 0u);

    // Released before stop, which takes no clock steps itself and only waits in real time for
    // "stopped".
    clock.release();
    stop(proc, e, dispatcher);
    lib.reset();
    EXPECT_TRUE(dispatcher.errors().empty());
}

TEST(qor_lib_test, connection_kinds_by_edition) {
    struct row {
        int app;
        std::vector<AppConnection> kinds;
    };
    const std::vector<AppConnection> all = {AppConnection::demo, AppConnection::usb, AppConnection::bluetooth,
                                            AppConnection::network};
    // The vectors compare in order, so the table fixes the sequence of the kinds as well as their
    // choice: 3 gives network first, then demo. Types 0, 4 and -1 get the full list.
    const row rows[] = {{0, all},
                        {1, {AppConnection::bluetooth, AppConnection::demo}},
                        {2, {AppConnection::bluetooth, AppConnection::demo}},
                        {3, {AppConnection::network, AppConnection::demo}},
                        {4, all},
                        {-1, all}};
    for (const auto& r : rows) {
        EXPECT_EQ(qor::connection_kinds_for(static_cast<AppType>(r.app)), r.kinds) << r.app;
    }
}

TEST(qor_lib_test, demo_mode_switched_on_after_the_first_discovery_adds_no_simulated_devices) {
    qor::test::test_dispatcher dispatcher;
    auto lib = qor::qor_lib::initialize(AppType::all_models, &dispatcher, "", log_folder().str(),
                                        loopback_settings(qor::test::free_udp_port()));
    auto* proc = lib->get_discovery_proc();
    // The simulated devices are settled when the procedure is first requested, so switching now
    // leaves both the procedure and the empty device list as they were.
    lib->set_demo_mode(true);
    EXPECT_EQ(lib->get_discovery_proc(), proc);
    EXPECT_TRUE(static_cast<qor::qor_lib_impl*>(lib.get())->demo_devices().empty());
}

TEST(qor_lib_test, device_names_by_brand_are_sorted_unique_and_leave_out_development_models) {
    qor::test::test_dispatcher dispatcher;
    auto lib = qor::qor_lib::initialize(AppType::all_models, &dispatcher, "", log_folder().str());
    const auto& models = installed_models();

    const auto brands = lib->get_brands();
    std::vector<qor::Brand> first_seen;
    for (const auto* m : models) {
        if (std::find(first_seen.begin(), first_seen.end(), m->brand()) == first_seen.end()) {
            first_seen.push_back(m->brand());
        }
    }
    EXPECT_EQ(brands, first_seen);

    const auto by_brand = lib->get_device_names_by_brand();
    // With the sizes equal, finding every brand by at() below also rules out extra entries in the
    // map.
    EXPECT_EQ(by_brand.size(), brands.size());
    for (const auto brand : brands) {
        const auto names = lib->get_device_names(brand);
        EXPECT_EQ(by_brand.at(brand), names);
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        // adjacent_find sees only neighbouring duplicates, which is enough because the names are
        // sorted.
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
        std::set<std::string_view> expected;
        for (const auto* m : models) {
            // "Dev: " has five characters; substr shortens its result for names below that length
            // and does not throw.
            if (m->brand() == brand && m->friendly_name().substr(0, 5) != "Dev: ") {
                expected.insert(m->friendly_name());
            }
        }
        EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()), expected);
    }
    EXPECT_TRUE(lib->get_device_names(static_cast<qor::Brand>(99)).empty());
}
