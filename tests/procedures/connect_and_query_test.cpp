// Connection attempts through the real discovery procedure: the passcode prompt against a
// simulated subwoofer, and the failures before any device talks. The firmware checks are in
// connect_and_query_firmware_test.cpp.

#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/profiles/connect_test_profile.h"
#include "support/connect_test_support.h"
#include "device/target_profile_manager.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/display_text.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/ozb_demo_models.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"

using namespace std::chrono_literals;
using qor::AppConnection;
using qor::discovery_and_query_proc;
namespace dc = qor::mini_pals::discovery_and_connection;

namespace {

using namespace qor::test::connect;

const bool capture = capture_loggers();

// Takes ownership of the generator and keeps it alive until execute() has returned, since the
// engine gets a plain pointer. The result tells whether the command succeeded.
bool run(qor::connection_helper& engine, std::unique_ptr<qor::command_generator> g) { return engine.execute(g.get()); }

// Asks the device first and then reads the value from the profile's property, where the reply is
// stored; without the query the property could hold an older value. A failed query yields
// "(failed)", which matches neither "0" nor "1" and shows up in the test output. A property that
// does not hold text makes std::get throw.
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
        // Stores the address of the fixture's own profile, so the profile must outlive the
        // families and the manager. It is declared ahead of both and therefore destroyed after
        // them.
        families.subwoofers = {&profile};
        manager = std::make_unique<qor::target_profile_manager>(qor::AppType::all_models, families);
        shim = std::make_shared<qor::device_shim::device_shim_ozb>((tmp / "sub.json").string(),
                                                                    qor::device_shim::OZB_SELCOURT,
                                                                    std::istringstream("{}"));
        qor::discovery_settings settings;
        settings.clock = pauses.clock();
        settings.finder_config = [] { return dc::finder_config{}; };
        proc = qor::create_discovery_and_query_proc(&dispatcher, manager.get(), connections, {shim}, "", settings);
        // Two of the five callbacks matter here: the first keeps the device found, the last
        // records that discovery has stopped, which TearDown waits for.
        proc->start_discovery([this](auto d) { found(d); }, [](auto) {}, [](auto) {}, [](discovery_and_query_proc::err_t) {},
                              [this] { stopped = true; });
        // The tests dereference the device right away, so SetUp does not return before discovery
        // has delivered it.
        wait_for([this] { return device_found(); });
    }
    void TearDown() override {
        // The order matters, as the discovery callbacks use this fixture: discovery is cancelled,
        // its stop is awaited if there was anything to cancel, and the dispatcher is drained
        // before the procedure and then the simulated device are let go.
        if (proc->cancel()) {
            wait_for([this] { return stopped.load(); });
        }
        dispatcher.drain();
        proc.reset();
        shim.reset();
    }
    // May run while the test thread is polling device_found(), so both take the mutex. A later
    // report replaces the earlier one.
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
    quick_pauses pauses;
    qor::test::test_dispatcher dispatcher;
    std::shared_ptr<discovery_and_query_proc> proc;
    std::mutex mutex;
    std::shared_ptr<qor::dev_info_t> device;
    std::atomic<bool> stopped{false};
};

TEST_F(passcode_test, locked_device_is_asked_until_it_accepts_and_the_passcode_never_reaches_the_log) {
    {
        attempt_log first;
        // Empty callbacks are enough for this attempt: no passcode has been set yet, so the device
        // does not ask for one.
        connect(*proc, *device, first, {});
        wait_for([&] { return first.ended.load(); });
        ASSERT_EQ(first.get(), std::vector<std::string>{"connected"});
        // Refers into the holder and is valid until the reset at the end of this block.
        auto& engine = *first.holder->engine;
        ASSERT_TRUE(run(engine, profile.lookup_property(qor::property_name("passcode"))->set_value(std::string("4821"))));
        EXPECT_EQ(read_text(engine, profile, qor::property_name("check_passcode")), "1");
        // Reopened, the device is locked until the passcode is proven again.
        ASSERT_TRUE(engine.reconnect());
        EXPECT_EQ(read_text(engine, profile, qor::property_name("check_passcode")), "0");
        first.holder.reset();  // closes the connection
    }
    // Setting the passcode above is the test's own doing; from here on nothing may log it.
    qor::test::clear_captured_log();
    // One answer for each expected prompt: a wrong code, a code containing the ';' that closes a
    // command, and the right one.
    std::vector<std::string> answers{"9999", "48;1", "4821"};
    std::atomic<std::size_t> prompts{0};
    attempt_log second;
    callbacks cb;
    cb.passcode = [&](std::function<void(std::string)> answer) {
        const auto i = prompts++;
        // A fourth prompt would get "0000" and not read past the end of the list; the count of 3
        // below then reports it.
        answer(i < answers.size() ? answers[i] : "0000");
        // The same prompt is answered twice. Were the second answer taken for the next prompt, the
        // sequence of codes and the number of prompts would no longer fit.
        answer("late answers are ignored");
    };
    connect(*proc, *device, second, cb);
    wait_for([&] { return second.ended.load(); });
    ASSERT_EQ(second.get(), std::vector<std::string>{"connected"});
    EXPECT_EQ(prompts.load(), 3u);
    // The holder carries the passcode along with the engine, which is what allows the later
    // reconnect to prove it without asking again.
    ASSERT_NE(second.holder->passcode, nullptr);
    auto& engine = *second.holder->engine;
    EXPECT_EQ(read_text(engine, profile, qor::property_name("check_passcode")), "1");
    // The wrong code was sent and refused; the one with ';' was never sent: the next prompt
    // followed at once.
    const auto during_attempt = qor::test::captured_log();
    auto refused = std::find_if(during_attempt.begin(), during_attempt.end(), [](const std::string& line) {
        return line.find("The device did not accept the passcode") != std::string::npos;
    });
    // Both positions are checked before use, because refused[1] reads the line after the match.
    // That the two messages are neighbours shows that no transmission was logged between the
    // refusal and the rejected "48;1".
    ASSERT_NE(refused, during_attempt.end());
    ASSERT_NE(refused + 1, during_attempt.end());
    EXPECT_NE(refused[1].find("The passcode was not sent"), std::string::npos) << refused[1];
    // Counts transmissions by their masked form. The log shows "***" where the code was, so this
    // also depends on the masking being in place.
    auto sent_passcodes = [] {
        std::size_t n = 0;
        for (const auto& line : qor::test::captured_log()) {
            n += line.find("TX: 'CPC***;'") != std::string::npos ? 1 : 0;
        }
        return n;
    };

    // The device forgets the proof when the connection is reopened; the reconnect proves it
    // again before anything else is sent.
    qor::test::clear_captured_log();
    ASSERT_TRUE(engine.reconnect());
    EXPECT_EQ(sent_passcodes(), 1u);
    // Looks at the first transmitted line and stops. The count of 1 above guarantees that there is
    // such a line, so the loop cannot pass by finding nothing.
    for (const auto& line : qor::test::captured_log()) {
        if (line.find("TX: '") != std::string::npos) {
            EXPECT_NE(line.find("TX: 'CPC***;'"), std::string::npos) << "first after the reconnect: " << line;
            break;
        }
    }
    EXPECT_EQ(read_text(engine, profile, qor::property_name("check_passcode")), "1");
    // Joins the lines of the reconnect with those saved during the attempt, as the log was cleared
    // in between. The search covers refused codes as well as the accepted one.
    auto lines = qor::test::captured_log();
    lines.insert(lines.end(), during_attempt.begin(), during_attempt.end());
    for (const auto& line : lines) {
        for (const char* secret : {"4821", "9999", "48;1"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    second.holder.reset();
}

TEST_F(passcode_test, cancel_during_the_prompt_ends_canceled_without_sending_a_passcode) {
    {
        // The passcode is set over a first connection. Leaving the block destroys the log with its
        // holder, so the second attempt opens the device anew and finds it locked.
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
        // Stored before the flag is raised: the test thread waits for the flag, so it finds a
        // complete function when it calls it later.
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
    // The log was cleared before the second attempt, so a match here could only come from the
    // cancelled attempt or from the late answer.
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
    // The device is locked and the callbacks hold no passcode function, so there is nobody to ask;
    // the attempt ends with an error and does not wait for an answer.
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
    // start_discovery() is not called on this procedure. That leaves it without a finder, and the
    // device passed to connect() has to be built by hand from a descriptor.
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

// Shows the rule by its bytes: a stray 0xFF becomes one U+FFFD (EF BF BD), the cut-off sequence E2
// 82 becomes two and the encoded surrogate ED A0 80 three, one for each byte. Control characters
// vanish without a replacement, including U+0085, written C2 85.
TEST(display_text, invalid_utf8_becomes_replacement_and_controls_go) {
    struct row {
        std::string raw, shown;
    };
    // Some literals are split because a hex escape takes in all hex digits that follow: "\xBCche"
    // in one piece would read the 'c' as part of the number.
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

}  // namespace
