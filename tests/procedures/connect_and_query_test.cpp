// Connection attempts through the real discovery procedure: the passcode prompt against a
// simulated subwoofer, the firmware file update over a scripted device, and the failures.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "connect_test_profile.h"
#include "device/base_firmware_manager.h"
#include "device/firmware_test_files.h"
#include "device/target_profile_manager.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/display_text.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/ozb_demo_models.h"
#include "support/fake_clock.h"
#include "support/fake_finder.h"
#include "support/log_capture.h"
#include "support/scripted_connection.h"
#include "support/temp_folder.h"
#include "support/test_dispatcher.h"

using namespace std::chrono_literals;
using qor::AppConnection;
using qor::discovery_and_query_proc;
namespace dc = qor::mini_pals::discovery_and_connection;

namespace {

const bool capture = qor::test::install_log_capture();

void wait_for(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!condition() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(condition());
}

qor::discovery_clock quick_clock() {
    qor::discovery_clock c;
    c.sleep = [](std::chrono::milliseconds) { std::this_thread::sleep_for(100us); };
    return c;
}

// What one attempt reported, in order.
struct attempt_log {
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<unsigned> progress;
    std::shared_ptr<qor::connection_holder> holder;
    std::atomic<bool> ended{false};
    void add(std::string e) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(e));
    }
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
};

struct callbacks {
    discovery_and_query_proc::firmware_prompt_callback prompt;
    discovery_and_query_proc::passcode_callback passcode;
};

std::function<bool()> connect(discovery_and_query_proc& proc, const qor::dev_info_t& device, attempt_log& log,
                              callbacks cb) {
    return proc.connect_and_query(
        device, false, cb.prompt, [&log] { log.add("checking"); },
        [&log](std::string from, std::string to) { log.add("started " + from + " " + to); },
        [&log](unsigned p) {
            std::lock_guard<std::mutex> lock(log.mutex);
            log.progress.push_back(p);
        },
        cb.passcode,
        [&log](discovery_and_query_proc::err_t e) {
            log.add("error " + std::to_string(e));
            log.ended = true;
        },
        [&log] {
            log.add("canceled");
            log.ended = true;
        },
        [&log](std::shared_ptr<qor::connection_holder> h) {
            log.holder = std::move(h);
            log.add("connected");
            log.ended = true;
        });
}

bool run(qor::connection_helper& engine, std::unique_ptr<qor::command_generator> g) { return engine.execute(g.get()); }

std::string read_text(qor::connection_helper& engine, const qor::target_profile& profile, std::string_view name) {
    auto p = profile.lookup_property(name);
    if (!run(engine, p->check_value())) {
        return "(failed)";
    }
    return std::get<std::string>(p->get_value());
}

// ---- against the simulated subwoofer

class passcode_test : public qor::test::temp_folder_test {
protected:
    void SetUp() override {
        temp_folder_test::SetUp();
        families.subwoofers = {&profile};
        manager = std::make_unique<qor::target_profile_manager>(qor::AppType::all_models, families);
        shim = std::make_shared<qor::device_shim::device_shim_ozb>((tmp / "sub.json").string(),
                                                                    qor::device_shim::OZB_SELCOURT,
                                                                    std::istringstream("{}"));
        qor::discovery_settings settings;
        settings.clock = quick_clock();
        settings.finder_config = [] { return dc::finder_config{}; };
        proc = qor::create_discovery_and_query_proc(&dispatcher, manager.get(), connections, {shim}, "", settings);
        proc->start_discovery([this](auto d) { found(d); }, [](auto) {}, [](auto) {}, [](discovery_and_query_proc::err_t) {},
                              [this] { stopped = true; });
        wait_for([this] { return device_found(); });
    }
    void TearDown() override {
        if (proc->cancel()) {
            wait_for([this] { return stopped.load(); });
        }
        dispatcher.drain();
        proc.reset();
        shim.reset();
    }
    void found(std::shared_ptr<qor::dev_info_t> d) {
        std::lock_guard<std::mutex> lock(mutex);
        device = std::move(d);
    }
    bool device_found() {
        std::lock_guard<std::mutex> lock(mutex);
        return device != nullptr;
    }

    qor::test::connect_test_profile profile{std::string(qor::device_shim::OZB_DEMO_MODEL_CODES[0])};
    qor::profile_families families;
    std::unique_ptr<qor::target_profile_manager> manager;
    std::vector<AppConnection> connections{AppConnection::demo};
    std::shared_ptr<qor::device_shim::device_shim_ozb> shim;
    qor::test::test_dispatcher dispatcher;
    std::shared_ptr<discovery_and_query_proc> proc;
    std::mutex mutex;
    std::shared_ptr<qor::dev_info_t> device;
    std::atomic<bool> stopped{false};
};

TEST_F(passcode_test, locked_device_is_asked_until_it_accepts_and_the_passcode_never_reaches_the_log) {
    {
        attempt_log first;
        connect(*proc, *device, first, {});
        wait_for([&] { return first.ended.load(); });
        ASSERT_EQ(first.get(), std::vector<std::string>{"connected"});
        auto& engine = *first.holder->engine;
        ASSERT_TRUE(run(engine, profile.lookup_property(qor::property_name("passcode"))->set_value(std::string("4821"))));
        EXPECT_EQ(read_text(engine, profile, qor::property_name("check_passcode")), "1");
        first.holder.reset();  // closes the connection
    }
    std::vector<std::string> answers{"9999", "48;1", "4821"};
    std::atomic<std::size_t> prompts{0};
    attempt_log second;
    callbacks cb;
    cb.passcode = [&](std::function<void(std::string)> answer) {
        const auto i = prompts++;
        answer(i < answers.size() ? answers[i] : "0000");
        answer("late answers are ignored");
    };
    connect(*proc, *device, second, cb);
    wait_for([&] { return second.ended.load(); });
    ASSERT_EQ(second.get(), std::vector<std::string>{"connected"});
    EXPECT_EQ(prompts.load(), 3u);
    ASSERT_NE(second.holder->passcode, nullptr);
    auto& engine = *second.holder->engine;
    EXPECT_EQ(read_text(engine, profile, qor::property_name("check_passcode")), "1");

    // The device forgets the proof when the connection is reopened; the reconnect proves it again.
    qor::test::clear_captured_log();
    ASSERT_TRUE(engine.reconnect());
    EXPECT_TRUE(qor::test::log_contains("TX: 'CPC***;'"));
    EXPECT_EQ(read_text(engine, profile, qor::property_name("check_passcode")), "1");
    for (const auto& line : qor::test::captured_log()) {
        EXPECT_EQ(line.find("4821"), std::string::npos) << line;
    }
    second.holder.reset();
}

TEST_F(passcode_test, cancel_during_the_prompt_ends_canceled_without_sending_a_passcode) {
    {
        attempt_log first;
        connect(*proc, *device, first, {});
        wait_for([&] { return first.ended.load(); });
        ASSERT_TRUE(first.holder);
        ASSERT_TRUE(run(*first.holder->engine, profile.lookup_property(qor::property_name("passcode"))->set_value(std::string("4821"))));
    }
    qor::test::clear_captured_log();
    attempt_log second;
    std::function<bool()> cancel;
    std::function<void(std::string)> kept;
    std::atomic<bool> asked{false};
    callbacks cb;
    cb.passcode = [&](std::function<void(std::string)> answer) {
        kept = answer;
        asked = true;
    };
    cancel = connect(*proc, *device, second, cb);
    wait_for([&] { return asked.load(); });
    EXPECT_TRUE(cancel());
    wait_for([&] { return second.ended.load(); });
    dispatcher.drain();
    kept("4821");  // after the cancel: ignored
    EXPECT_EQ(second.get(), std::vector<std::string>{"canceled"});
    EXPECT_FALSE(qor::test::log_contains("TX: 'CPC***;'"));
    EXPECT_FALSE(cancel());
}

TEST_F(passcode_test, locked_device_without_a_prompt_reports_an_internal_error) {
    {
        attempt_log first;
        connect(*proc, *device, first, {});
        wait_for([&] { return first.ended.load(); });
        ASSERT_TRUE(first.holder);
        ASSERT_TRUE(run(*first.holder->engine, profile.lookup_property(qor::property_name("passcode"))->set_value(std::string("4821"))));
    }
    attempt_log second;
    connect(*proc, *device, second, {});
    wait_for([&] { return second.ended.load(); });
    EXPECT_EQ(second.get(), std::vector<std::string>{"error 3"});
}

TEST(connect_and_query, before_any_scan_the_finder_is_missing) {
    qor::test::connect_test_profile profile("SUB1");
    qor::profile_families families;
    families.subwoofers = {&profile};
    qor::target_profile_manager manager(qor::AppType::all_models, families);
    qor::test::test_dispatcher dispatcher;
    std::vector<AppConnection> connections{AppConnection::usb};
    auto proc = qor::create_discovery_and_query_proc(&dispatcher, &manager, connections, {}, "");
    dc::hdevice_descriptor_t d;
    d.friendly_name = "Den";
    qor::dev_info_impl device(d, &profile, std::chrono::steady_clock::now());
    attempt_log log;
    auto cancel = connect(*proc, device, log, {});
    wait_for([&] { return log.ended.load(); });
    dispatcher.drain();
    EXPECT_EQ(log.get(), std::vector<std::string>{"error 2"});
    EXPECT_TRUE(qor::test::log_contains("Failed to connect to device: Den, fn=connect_impl, error=finder was null:"));
    EXPECT_FALSE(cancel());
}

TEST(display_text, invalid_utf8_becomes_replacement_and_controls_go) {
    struct row {
        std::string raw, shown;
    };
    for (const auto& r : std::vector<row>{{"Den", "Den"},
                                          {"K\xC3\xBC" "che", "K\xC3\xBC" "che"},
                                          {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
                                          {"a\nb\x01\x7F", "ab"},
                                          {"\xC2\x85x", "x"},
                                          {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                                          {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}}) {
        EXPECT_EQ(qor::display_text(r.raw), r.shown) << r.raw;
    }
}

// ---- firmware file update over a scripted device

struct programmable_device {
    std::mutex m;
    std::string version = "0.5.0";
    std::vector<std::string> prg;  // every "PRG" request
    std::vector<std::string> answer(std::string_view sent) {
        std::lock_guard<std::mutex> lock(m);
        std::string request(sent);
        if (!request.empty() && request.back() == ';') request.pop_back();
        if (request == "IDS?") return {"IDS" + version + ";"};
        if (request.rfind("PRG", 0) == 0) {
            prg.push_back(request);
            if (request == "PRGR0?") return {"PRGR000000000FFFFFFFF;"};
            if (request == "PRGS0?") return {"PRGS01;"};
            if (request.rfind("PRGF01", 0) == 0) version = "1.0.0";
        }
        return {request + ";"};
    }
};

class firmware_test : public qor::test::temp_folder_test {
protected:
    void SetUp() override {
        temp_folder_test::SetUp();
        auto setup = [] {
            return qor::firmware_manager::update_setup{nullptr, nullptr,
                                                      std::make_unique<qor::base_firmware_update_context>()};
        };
        profile = std::make_unique<qor::test::connect_test_profile>(
            "SUB1", std::make_unique<qor::base_firmware_manager>(qor::version_t{0, 2, 0}, "fw.upd",
                                                                 qor::version_t{1, 0, 0}, 2, 0x33, 128, setup,
                                                                 qor::base_firmware_manager_args{}));
        families.subwoofers = {profile.get()};
        manager = std::make_unique<qor::target_profile_manager>(qor::AppType::all_models, families);
        finder->on_connect = [this](const dc::hdevice_descriptor_t&) {
            auto c = std::make_shared<qor::test::scripted_connection>(clock);
            c->on_send = [this](std::string_view r) { return device.answer(r); };
            return c;
        };
        qor::discovery_settings settings;
        settings.clock = quick_clock();
        settings.finder_config = [this] {
            dc::finder_config config;
            config.usb = [this](std::size_t) { return finder; };
            return config;
        };
        proc = qor::create_discovery_and_query_proc(&dispatcher, manager.get(), connections, {},
                                                    tmp.path().string() + "/", settings);
        proc->start_discovery([this](auto d) { found(d); }, [](auto) {}, [](auto) {}, [](discovery_and_query_proc::err_t) {},
                              [this] { stopped = true; });
        dc::hdevice_descriptor_t d;
        d.finder_index = 3;  // the USB slot, where the fake sits
        d.path = "usb-1";
        d.friendly_name = "Den";
        d.code_name = "SUB1";
        d.serial_number = "S1";
        d.connection_type = dc::connection_type::usb;
        finder->announce(d);
        wait_for([this] { return device_found(); });
    }
    void TearDown() override {
        if (proc->cancel()) {
            wait_for([this] { return stopped.load(); });
        }
        dispatcher.drain();
        proc.reset();
    }
    void found(std::shared_ptr<qor::dev_info_t> d) {
        std::lock_guard<std::mutex> lock(mutex);
        dev = std::move(d);
    }
    bool device_found() {
        std::lock_guard<std::mutex> lock(mutex);
        return dev != nullptr;
    }
    callbacks answer_update() {
        callbacks cb;
        cb.prompt = [this](std::string current, std::string offered,
                           std::function<void(discovery_and_query_proc::firmware_prompt_result_t)> answer) {
            prompted.push_back(current + " -> " + offered);
            answer(discovery_and_query_proc::update);
        };
        return cb;
    }

    std::shared_ptr<qor::test::fake_clock> clock = std::make_shared<qor::test::fake_clock>();
    programmable_device device;
    std::unique_ptr<qor::test::connect_test_profile> profile;
    qor::profile_families families;
    std::unique_ptr<qor::target_profile_manager> manager;
    std::vector<AppConnection> connections{AppConnection::usb};
    std::shared_ptr<qor::test::fake_finder> finder = std::make_shared<qor::test::fake_finder>();
    qor::test::test_dispatcher dispatcher;
    std::shared_ptr<discovery_and_query_proc> proc;
    std::mutex mutex;
    std::shared_ptr<qor::dev_info_t> dev;
    std::atomic<bool> stopped{false};
    std::vector<std::string> prompted;
};

TEST_F(firmware_test, an_older_device_takes_the_carried_file_and_reports_the_new_version) {
    qor::test::write_file(tmp / "fw.upd",
                          qor::test::firmware_header(2, 12, 0x33) + qor::test::sub_payload(640, 0x600DF00D));
    attempt_log log;
    connect(*proc, *dev, log, answer_update());
    wait_for([&] { return log.ended.load(); });
    dispatcher.drain();
    ASSERT_EQ(log.get(), std::vector<std::string>{"connected"});
    EXPECT_EQ(prompted, std::vector<std::string>{"0.5.0 -> 1.0.0"});
    const auto p = log.progress;
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p.front(), 0u);
    EXPECT_EQ(p[p.size() - 2], 100u);
    EXPECT_EQ(p.back(), 101u);
    for (std::size_t i = 1; i + 2 < p.size(); ++i) {
        EXPECT_GE(p[i], 1u);
        EXPECT_LE(p[i], 99u);
        if (i > 1) {
            EXPECT_GT(p[i], p[i - 1]);
        }
    }
    EXPECT_EQ(device.version, "1.0.0");
    log.holder.reset();
}

TEST_F(firmware_test, a_bad_file_is_refused_before_any_erase_or_programming) {
    struct row {
        const char* what;
        std::string bytes;
    };
    const std::string part = qor::test::sub_payload(640, 0x600DF00D);
    const std::vector<row> rows{
        {"another product", qor::test::firmware_header(2, 12, 0x34) + part},
        {"another variant", qor::test::firmware_header(3, 12, 0x33) + part},
        {"size mismatch", qor::test::firmware_header(2, 12, 0x33) + part.substr(0, 600)},
        {"truncated", qor::test::firmware_header(2, 12, 0x33).substr(0, 7)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        qor::test::write_file(tmp / "fw.upd", r.bytes);
        device.prg.clear();
        qor::test::clear_captured_log();
        attempt_log log;
        connect(*proc, *dev, log, answer_update());
        wait_for([&] { return log.ended.load(); });
        dispatcher.drain();
        EXPECT_EQ(log.get(), std::vector<std::string>{"error 4"});
        EXPECT_TRUE(qor::test::log_contains("Failed to get update firmware"));
        for (const auto& request : device.prg) {
            EXPECT_NE(request.rfind("PRGS01", 0), 0u) << request;
            EXPECT_NE(request.rfind("PRGB", 0), 0u) << request;
        }
        EXPECT_EQ(device.version, "0.5.0");
    }
}

}  // namespace
