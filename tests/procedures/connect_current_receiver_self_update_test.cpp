// The current receivers' network-module self-update and host firmware check through the real
// connect step, with the family's own managers over a scripted module.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/connect_test_support.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "support/log_capture.h"

namespace {

using namespace qor::test::connect;
using namespace std::chrono_literals;
using qor::gn4_model_type;
using qor::test::without_terminator;

// Initialized for its side effect: the log capture has to be in place before the tests below clear
// or search the captured log. The value itself is not read.
const bool capture = capture_loggers();

// Finds the processor among the family's registered models. The cast is made on a reference, so an
// entry of another type throws std::bad_cast instead of being skipped, and a list without a
// processor ends in the logic_error.
qor::vhk_gn4_base const& processor() {
    for (auto const* p : qor::vhk_gn4_base::models()) {
        auto const& m = dynamic_cast<qor::vhk_gn4_base const&>(*p);
        if (m.get_model_type() == gn4_model_type::processor) return m;
    }
    throw std::logic_error("no processor model");
}

// The connect step's stand-in profile with the processor's firmware managers and its
// "firmware_version" property.
class processor_profile : public qor::test::connect_test_profile {
public:
    // The host firmware manager goes to the base class, while self_update is a factory that makes
    // a new network-module manager on each call.
    processor_profile()
        : connect_test_profile("SUB1", std::make_unique<qor::vhk_gn4_firmware_manager>(gn4_model_type::processor)) {
        self_update = [] { return processor().make_self_update_firmware_manager(); };
    }
    // One name is answered by the real processor model, so its own query and parsing are
    // exercised. Any other name falls through to the base profile.
    std::shared_ptr<qor::target_property> lookup_property(std::string_view name) const override {
        if (name == qor::property_name("firmware_version")) return processor().lookup_property(name);
        return connect_test_profile::lookup_property(name);
    }
};

// A network module that checks, downloads in four steps and installs the offered version.
struct network_module {
    // Guards the fields that answer() changes while a test reads or resets them. on_installed is
    // set in SetUp before the module is started.
    std::mutex m;
    std::string version = "2.4.0";
    std::string offered = "2.5.0";
    std::string host = "1.4.67";
    // Number reported by FWSTAT?: 1 after FWCHECK0, 2 once that 1 has been reported, 3 after
    // FWDOWN0 and 5 after FWINST.
    int state = 0;
    int percent = 0;
    std::vector<std::string> requests;
    std::function<void()> on_installed;

    // Records the request without its terminator and builds the reply from the current fields, so
    // "NMSVER?" gives "NMSVER2.4.0;" before the install and "NMSVER2.5.0;" after it.
    std::vector<std::string> answer(std::string_view sent) {
        std::function<void()> installed;
        std::vector<std::string> reply;
        {
            std::lock_guard<std::mutex> lock(m);
            const std::string r = without_terminator(sent);
            requests.push_back(r);
            if (r == "NMSVER?") {
                reply = {"NMSVER" + version + ";"};
            } else if (r == "IDS?") {
                reply = {"IDS" + host + ";"};
            } else if (r == "FTSC?") {
                reply = {"FTSC0;"};
            } else if (r == "FWNVER?") {
                reply = {"FWNVER" + offered + ";"};
            } else if (r == "FWSTAT?") {
                // The reply is built before the state moves on, so the first poll after FWCHECK0
                // reads 1 and the second reads 2.
                reply = {"FWSTAT" + std::to_string(state) + ";"};
                // Checking shows once, then the check is over.
                if (state == 1) state = 2;
            } else if (r == "FWPERC?") {
                // The step is added before the reply is built, so successive polls read 25, 50, 75
                // and 100. The cap holds further polls at 100.
                percent = std::min(100, percent + 25);
                reply = {"FWPERC" + std::to_string(percent) + ";"};
            } else {
                // Commands, and requests with no branch of their own, are acknowledged by echoing
                // them. Three of them also move the state.
                if (r == "FWCHECK0") state = 1;
                if (r == "FWDOWN0") state = 3;
                if (r == "FWINST") {
                    state = 5;
                    // From here on NMSVER? reports the offered version, which is what the check
                    // after the restart has to find.
                    version = offered;
                    // Copied under the lock but called after it is released, because the hook
                    // takes pauses.mutex and should not do so while holding m.
                    installed = on_installed;
                }
                reply = {r + ";"};
            }
        }
        if (installed) installed();
        return reply;
    }
    // Counts exact matches against the stored form, so the argument needs its question mark but no
    // semicolon.
    std::size_t count(std::string_view request) {
        std::lock_guard<std::mutex> lock(m);
        return static_cast<std::size_t>(std::count(requests.begin(), requests.end(), request));
    }
};

// Connects the scripted module to the device test base, including the spell during which the
// module cannot be reached after an install.
class current_receiver_self_update_test : public scripted_device_test {
protected:
    // The responder and the install hook must be in place before start(), since requests may
    // arrive from then on.
    void SetUp() override {
        scripted_device_test::SetUp();
        respond = [this](std::string_view r) { return module.answer(r); };
        // After the install the module restarts and is out of reach for the first 25 pauses
        // of the reboot wait.
        module.on_installed = [this] {
            // Takes effect while FWINST is still being answered, so the first reconnect after the
            // install already meets an unreachable module.
            last_connection()->fail_reconnect = true;
            std::lock_guard<std::mutex> lock(pauses.mutex);
            // The counter lives behind a shared_ptr because std::function may copy the lambda, and
            // all copies must count together. Pauses of other lengths are ignored; the 25th
            // one-second pause lets reconnects succeed again.
            pauses.on_long = [this, waited = std::make_shared<int>(0)](std::chrono::milliseconds d) {
                if (d == 1s && ++*waited == 25) {
                    last_connection()->fail_reconnect = false;
                }
            };
        };
        start(std::make_unique<processor_profile>());
    }
    // Waits for the attempt to end and then drains the dispatcher, so callbacks still queued have
    // reached the log before the caller inspects it.
    void run_attempt(attempt_log& log, callbacks cb) {
        connect(*proc, *dev, log, std::move(cb));
        wait_for([&] { return log.ended.load(); });
        dispatcher.drain();
    }

    network_module module;
};

TEST_F(current_receiver_self_update_test, an_offered_module_update_is_installed_and_confirmed_after_the_restart) {
    callbacks cb = answering(proc_t::update);
    cb.prompt_for_self_update = true;
    attempt_log log;
    run_attempt(log, cb);
    ASSERT_EQ(log.get(), (std::vector<std::string>{"checking", "started 2.4.0 2.5.0", "connected"}));
    EXPECT_EQ(prompts(), std::vector<std::string>{"2.4.0 -> 2.5.0"});
    EXPECT_EQ(module.count("FWCHECK0"), 1u);
    EXPECT_EQ(module.count("FWDOWN0"), 1u);
    // One poll for each of 25, 50, 75 and 100 percent; a fifth would mean polling went on after
    // the download was complete.
    EXPECT_EQ(module.count("FWPERC?"), 4u);
    EXPECT_EQ(module.count("FWINST"), 1u);
    expect_update_progress(log.get_progress(), true);
    EXPECT_GE(last_connection()->reconnects, 2);
    // The version read after the restart is the installed one.
    auto const* version = qor::cached_value(log.holder->properties, qor::property_name("firmware_version"));
    ASSERT_TRUE(version);
    EXPECT_EQ(qor::to_string(*version), "2.5.0");
    log.holder.reset();
}

// Turning down the module update must not skip the host check. The two rows sit on either side of
// the minimum: 1.4.67 connects, and 1.4.66 ends in error 0.
TEST_F(current_receiver_self_update_test, declined_the_host_firmware_check_still_decides) {
    struct row {
        const char* host;
        std::vector<std::string> events;
    };
    const row rows[] = {
        {"1.4.67", {"checking", "connected"}},
        {"1.4.66", {"checking", "error 0"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.host);
        {
            // The fixture's module serves both rows, so the version is switched under its lock and
            // the old requests are dropped to make the counts apply to one row.
            std::lock_guard<std::mutex> lock(module.m);
            module.host = r.host;
            module.requests.clear();
        }
        // Without this, a message from an earlier attempt could satisfy or spoil the log check
        // below.
        qor::test::clear_captured_log();
        callbacks cb = answering(proc_t::ignore);
        cb.prompt_for_self_update = true;
        attempt_log log;
        run_attempt(log, cb);
        EXPECT_EQ(log.get(), r.events);
        EXPECT_EQ(module.count("FWDOWN0"), 0u);
        // Works in both directions: the refused row must log the message and the connected row
        // must not.
        EXPECT_EQ(qor::test::log_contains("minimum version requirement not fulfilled"), r.events.back() != "connected");
        log.holder.reset();
    }
}

}  // namespace
