#pragma once
// What the connection tests share: an attempt's recorded callbacks, the call that starts one, and
// a discovery procedure over a scripted USB device whose answers and profile the test chooses.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/profiles/connect_test_profile.h"
#include "device/target_profile_manager.h"
#include "logging/local_logger.h"
#include "procedures/discovery_and_query_proc.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_finder.h"
#include "support/log_capture.h"
#include "support/fakes/scripted_connection.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"
#include "support/tool_test_support.h"

namespace qor::test::connect {

using namespace std::chrono_literals;
namespace dc = qor::mini_pals::discovery_and_connection;
using proc_t = qor::discovery_and_query_proc;

// Installs the log capture and makes the loggers these tests read over it now: a test that
// initialises the application's logging later in the same process replaces the sinks of
// loggers made after it.
inline bool capture_loggers() {
    const bool installed = qor::test::install_log_capture();
    for (const char* name : {"DISCOVERY", "connection_helper", "UPLOAD"}) {
        qor::mini_pals::logging::LocalLogger(name).get();
    }
    return installed;
}

inline void wait_for(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!condition() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(condition());
}

// Every pause of discovery and of the firmware check becomes a very short one; pauses of a
// second or more are recorded (only the firmware check takes those) and passed to `on_long`.
struct quick_pauses {
    std::mutex mutex;
    std::vector<std::chrono::milliseconds> long_ones;
    std::function<void(std::chrono::milliseconds)> on_long;
    qor::discovery_clock clock() {
        qor::discovery_clock c;
        c.sleep = [this](std::chrono::milliseconds d) {
            if (d >= 1s) {
                std::function<void(std::chrono::milliseconds)> f;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    long_ones.push_back(d);
                    f = on_long;
                }
                if (f) f(d);
            }
            std::this_thread::sleep_for(100us);
        };
        return c;
    }
    std::size_t count(std::chrono::milliseconds d) {
        std::lock_guard<std::mutex> lock(mutex);
        std::size_t n = 0;
        for (auto x : long_ones) n += x == d ? 1 : 0;
        return n;
    }
};

// What one attempt reported, in order.
struct attempt_log : tool_journal {
    std::vector<unsigned> progress;
    std::shared_ptr<qor::connection_holder> holder;
    std::atomic<bool> ended{false};
    std::vector<unsigned> get_progress() {
        std::lock_guard<std::mutex> lock(mutex);
        return progress;
    }
};

struct callbacks {
    proc_t::firmware_prompt_callback prompt;
    proc_t::passcode_callback passcode;
    bool prompt_for_self_update = false;
};

inline std::function<bool()> connect(proc_t& proc, const qor::dev_info_t& device, attempt_log& log, callbacks cb) {
    return proc.connect_and_query(
        device, cb.prompt_for_self_update, cb.prompt, [&log] { log.add("checking"); },
        [&log](std::string from, std::string to) { log.add("started " + from + " " + to); },
        [&log](unsigned p) {
            std::lock_guard<std::mutex> lock(log.mutex);
            log.progress.push_back(p);
        },
        cb.passcode,
        [&log](proc_t::err_t e) {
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

// Progress of one update: 0, then rising values in 1..99, then 100 and (when confirmed) 101.
inline void expect_update_progress(const std::vector<unsigned>& p, bool confirmed) {
    const std::size_t tail = confirmed ? 2 : 1;
    ASSERT_GE(p.size(), tail + 2);
    EXPECT_EQ(p.front(), 0u);
    EXPECT_EQ(p[p.size() - tail], 100u);
    if (confirmed) {
        EXPECT_EQ(p.back(), 101u);
    }
    for (std::size_t i = 1; i + tail < p.size(); ++i) {
        EXPECT_GE(p[i], 1u);
        EXPECT_LE(p[i], 99u);
        if (i > 1) {
            EXPECT_GT(p[i], p[i - 1]);
        }
    }
}

// The discovery procedure over one scripted USB device ("SUB1" at "usb-1"). The test builds the
// profile and sets `respond` before calling start().
class scripted_device_test : public qor::test::temp_folder_test {
protected:
    void start(std::unique_ptr<qor::test::connect_test_profile> p) {
        profile = std::move(p);
        families.subwoofers = {profile.get()};
        manager = std::make_unique<qor::target_profile_manager>(qor::AppType::all_models, families);
        finder->on_connect = [this](const dc::hdevice_descriptor_t&) {
            auto c = std::make_shared<qor::test::scripted_connection>(clock);
            c->on_send = [this](std::string_view r) { return respond(r); };
            std::lock_guard<std::mutex> lock(mutex);
            connections_made.push_back(c);
            return c;
        };
        qor::discovery_settings settings;
        settings.clock = pauses.clock();
        settings.finder_config = [this] {
            dc::finder_config config;
            config.usb = [this](std::size_t) { return finder; };
            return config;
        };
        proc = qor::create_discovery_and_query_proc(&dispatcher, manager.get(), connection_kinds, {},
                                                    tmp.path().string() + "/", settings);
        proc->start_discovery([this](auto d) { found(d); }, [](auto) {}, [](auto) {}, [](proc_t::err_t) {},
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
        if (proc && proc->cancel()) {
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
    // The connection the finder handed out last.
    std::shared_ptr<qor::test::scripted_connection> last_connection() {
        std::lock_guard<std::mutex> lock(mutex);
        return connections_made.empty() ? nullptr : connections_made.back();
    }
    // A prompt that records what it offered and answers `choice`.
    callbacks answering(proc_t::firmware_prompt_result_t choice) {
        callbacks cb;
        cb.prompt = [this, choice](std::string current, std::string offered,
                                   std::function<void(proc_t::firmware_prompt_result_t)> answer) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                prompted.push_back(current + " -> " + offered);
            }
            answer(choice);
        };
        return cb;
    }
    std::vector<std::string> prompts() {
        std::lock_guard<std::mutex> lock(mutex);
        return prompted;
    }

    std::function<std::vector<std::string>(std::string_view)> respond = [](std::string_view r) {
        std::string request(r);
        if (!request.empty() && request.back() == ';') request.pop_back();
        return std::vector<std::string>{request + ";"};
    };
    std::shared_ptr<qor::test::fake_clock> clock = std::make_shared<qor::test::fake_clock>();
    quick_pauses pauses;
    std::unique_ptr<qor::test::connect_test_profile> profile;
    qor::profile_families families;
    std::unique_ptr<qor::target_profile_manager> manager;
    std::vector<qor::AppConnection> connection_kinds{qor::AppConnection::usb};
    std::shared_ptr<qor::test::fake_finder> finder = std::make_shared<qor::test::fake_finder>();
    qor::test::test_dispatcher dispatcher;
    std::shared_ptr<proc_t> proc;
    std::mutex mutex;
    std::shared_ptr<qor::dev_info_t> dev;
    std::vector<std::shared_ptr<qor::test::scripted_connection>> connections_made;
    std::atomic<bool> stopped{false};
    std::vector<std::string> prompted;
};

}  // namespace qor::test::connect
