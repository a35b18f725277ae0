// The network module's self-update on a scripted module and a virtual clock: the support check,
// the check for an update, the download and installation with their deadlines, and the host
// firmware check of the family's firmware manager.

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "support/profiles/gn4_test_support.h"
#include "profiles/current_receivers/vhk_gn4_self_update_firmware_manager_kerv.h"

namespace {

using namespace std::chrono_literals;
using namespace qor;
using qor::test::engine_over_device;
using qor::test::gn4_model;
using t = gn4_model_type;
using texts = std::vector<std::string>;
using kerv = self_update_firmware_manager_kerv;

// A processor whose network module answers each query of a code from that code's script in
// turn, the last answer standing once the script runs out. Every "IDS?;" (the polls' pace
// query) takes `poll_time` of virtual time.
struct scripted_module {
    explicit scripted_module(std::map<std::string, std::deque<std::string>> scripts,
                             std::chrono::milliseconds poll_time = 0ms)
        : scripts(std::move(scripts)) {
        auto device = engine.device;
        auto clock = engine.clock;
        // The hook captures this, so the object has to stay where it was built. The device and the
        // clock are captured as copies of the local variables.
        engine.connection->on_send = [this, device, clock, poll_time](std::string_view request) {
            const std::string r(request);
            // Picks out queries of the form "<code>?;". The size check keeps the subtraction from
            // wrapping round and leaves out a request with no code.
            if (r.size() > 2 && r.compare(r.size() - 2, 2, "?;") == 0) {
                // Written with this-> because the plain name would mean the constructor's
                // parameter, which has been moved from.
                auto it = this->scripts.find(r.substr(0, r.size() - 2));
                if (it != this->scripts.end() && !it->second.empty()) {
                    // The script's answer is stored in the device first, and the device then
                    // answers in its usual way at the end of the hook.
                    device->set(it->first, it->second.front());
                    // The last entry is kept, so {"10", "99"} answers 10 once and 99 from then on.
                    if (it->second.size() > 1) it->second.pop_front();
                }
            }
            // Virtual time moves just here, so a deadline is reached by polling and the tests do
            // not really wait.
            if (r == "IDS?;") clock->advance(poll_time);
            return device->answer(request);
        };
    }

    // Runs one phase without the engine's retries; what the module heard.
    texts run(command_generator& g, bool& ok) {
        // Held in a named variable so that it lives until the run has returned.
        auto quiet = engine.engine.apply_settings({[](std::size_t, std::size_t) {}, false, false});
        return engine.run(g, &ok);
    }

    std::size_t count(const texts& heard, std::string_view request) {
        return static_cast<std::size_t>(std::count(heard.begin(), heard.end(), request));
    }

    // Declared before the engine, and so destroyed after it: the hook in the engine's connection
    // reads these scripts.
    std::map<std::string, std::deque<std::string>> scripts;
    engine_over_device engine{qor::test::scripted_processor()};
};

struct support_row {
    const char* module_version;
    const char* ftsc;
    bool completes;
    texts heard;
    bool supported;
};

TEST(self_update_kerv, self_update_is_offered_from_the_minimum_version_with_the_set_up_state_0) {
    const support_row rows[] = {
        {"2.4.0", "0", true, {"NMSVER?;", "IDS?;", "FTSC?;"}, true},
        {"2.4.0", "1", true, {"NMSVER?;", "IDS?;", "FTSC?;"}, false},
        {"3.0.0", "0x", true, {"NMSVER?;", "IDS?;", "FTSC?;"}, true},
        {"2.10.0", "12", true, {"NMSVER?;", "IDS?;", "FTSC?;"}, false},
        // Below the minimum the set-up state is never asked.
        {"2.3.99", "0", true, {"NMSVER?;", "IDS?;"}, false},
        {"2.4", "0", false, {"NMSVER?;"}, false},
        {"2.4.0.1", "0", false, {"NMSVER?;"}, false},
    };
    for (const support_row& r : rows) {
        SCOPED_TRACE(std::string(r.module_version) + " " + r.ftsc);
        scripted_module module({{"NMSVER", {r.module_version}}, {"FTSC", {r.ftsc}}});
        kerv manager(version_t{2, 4, 0});
        auto g = manager.get_verify_supports_self_update();
        bool ok = false;
        EXPECT_EQ(module.run(*g, ok), r.heard);
        EXPECT_EQ(ok, r.completes);
        EXPECT_EQ(manager.supports_self_update(), r.supported);
    }
}

struct check_row {
    const char* current;
    // The status answers in order, the last one repeating. State 1 means still checking; a 0
    // before the first 1 does not end the wait, but a 0 after it does.
    std::deque<std::string> states;
    const char* offered;
    bool completes;
    bool is_new;
};

TEST(self_update_kerv, the_check_waits_for_the_module_to_leave_checking_and_compares_the_versions) {
    const check_row rows[] = {
        {"1.9.9", {"0", "1", "1", "2"}, "1.10.0", true, true},
        {"2.5.0", {"1", "0"}, "2.5.0", true, false},
        {"2.5.0", {"1", "0"}, "2.4.9", true, false},
        {"2.4.0", {"1", "4"}, "2.4.1", true, true},
        // Above 5 the status reply fails at once.
        {"2.4.0", {"6"}, "2.5.0", false, false},
        // A module that never shows it is checking runs out of time.
        {"2.4.0", {"0"}, "2.5.0", false, false},
    };
    for (const check_row& r : rows) {
        SCOPED_TRACE(std::string(r.current) + " -> " + r.offered);
        scripted_module module(
            {{"NMSVER", {r.current}}, {"FTSC", {"0"}}, {"FWSTAT", r.states}, {"FWNVER", {r.offered}}}, 1000ms);
        // A minimum below each version in the rows, so the support check passes and the test is
        // left with the update check alone.
        kerv manager(version_t{1, 0, 0});
        bool ok = false;
        // Has to run first: it reads the module's current version, which the update check compares
        // with the offered one.
        module.run(*manager.get_verify_supports_self_update(), ok);
        ASSERT_TRUE(ok);
        // Taken after the support check, whose own IDS?; query has already moved the clock by a
        // second.
        const auto start = module.engine.clock->elapsed();
        auto g = manager.get_check_for_update_commands(true);
        const texts heard = module.run(*g, ok);
        EXPECT_EQ(ok, r.completes);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), "FWCHECK0;");
        const auto info = manager.get_version_info();
        EXPECT_EQ(info.is_new_update, r.is_new);
        EXPECT_EQ(info.current_version, parse_version(r.current));
        if (r.completes) {
            EXPECT_EQ(info.new_version, parse_version(r.offered));
            // One poll for each scripted state means the wait ended on the first state after
            // checking: {"0", "1", "1", "2"} takes four polls.
            EXPECT_EQ(module.count(heard, "FWSTAT?;"), r.states.size());
            EXPECT_EQ(heard.back(), "IDS?;");
        } else if (r.states.front() == "6") {
            EXPECT_EQ(heard, (texts{"FWCHECK0;", "IDS?;", "FWSTAT?;"}));
        } else {
            // At one second a poll the module never shows state 1, so the check gives up after
            // more than 10 seconds and does not ask for the offered version.
            EXPECT_GT(module.engine.clock->elapsed() - start, 10000ms);
            EXPECT_EQ(module.count(heard, "FWNVER?;"), 0u);
        }
    }
}

struct download_row {
    const char* name;
    std::deque<std::string> percents;
    std::deque<std::string> states;
    bool completes;
    std::size_t percent_polls;
    std::size_t progress;
};

// Two stages can fail. At 99 percent the download runs out of time and FWINST is never sent; in
// the last row the download reaches 100 and FWINST goes out, but the state stays at 4 and never
// gets to 5.
TEST(self_update_kerv, the_download_reports_the_module_percentage_and_fails_when_stuck) {
    const download_row rows[] = {
        {"straight to 100", {"100"}, {"3", "5"}, true, 1, 100},
        {"in steps", {"0", "40", "99", "100"}, {"0", "3", "4", "5"}, true, 4, 100},
        // 300 s of polls at 1 s each after the state reached 3.
        {"stuck at 99", {"10", "99"}, {"3"}, false, 301, 99},
        {"never installs", {"100"}, {"3", "4"}, false, 1, 100},
    };
    for (const download_row& r : rows) {
        SCOPED_TRACE(r.name);
        scripted_module module({{"FWSTAT", r.states}, {"FWPERC", r.percents}}, 1000ms);
        kerv manager(version_t{2, 4, 0});
        // A leftover from an earlier run; making the commands must set it back to 0 before
        // anything is sent.
        manager.version_info.percent_complete = 55;
        auto g = manager.get_download_and_install_commands();
        EXPECT_EQ(manager.version_info.percent_complete, 0);
        // The count is fixed at 100, so the position can be read directly as the module's
        // percentage.
        EXPECT_EQ(g->approxCount(), 100u);
        EXPECT_EQ(g->approxPos(), 0u);
        bool ok = false;
        const texts heard = module.run(*g, ok);
        EXPECT_EQ(ok, r.completes);
        EXPECT_EQ(heard.front(), "FWDOWN0;");
        EXPECT_EQ(module.count(heard, "FWPERC?;"), r.percent_polls);
        EXPECT_EQ(g->approxPos(), r.progress);
        // The install command goes out once, and not before the module has reported 100.
        EXPECT_EQ(module.count(heard, "FWINST;"), r.progress == 100 ? 1u : 0u);
        if (r.completes) {
            EXPECT_EQ(heard.back(), "IDS?;");
        }
    }
}

TEST(self_update_kerv, each_model_makes_a_manager_with_its_minimum_module_version) {
    struct row {
        t type;
        version_t minimum;
    };
    const row rows[] = {{t::receiver_base, {2, 4, 0}},
                        {t::processor_top, {2, 4, 0}},
                        {t::receiver_compact, {1, 3, 1000091}},
                        {t::two_channel, {1, 3, 1000091}}};
    for (const row& r : rows) {
        auto manager = gn4_model(r.type).make_self_update_firmware_manager();
        // Gives null if the model makes another kind of manager, which the assertion then catches.
        auto* kerv_manager = dynamic_cast<kerv*>(manager.get());
        ASSERT_TRUE(kerv_manager);
        EXPECT_EQ(kerv_manager->minimum_version, r.minimum);
        // The state starts at 1 and not 0, so self-update is not offered until the module has been
        // asked.
        EXPECT_EQ(kerv_manager->ftsc, 1);
        EXPECT_FALSE(kerv_manager->supports_self_update());
    }
}

// The small models pass without sending a query, even with build 1.4.1. The main line asks once
// and needs at least 67 as the last number, so 1.4.66 fails.
TEST(vhk_gn4_firmware, the_host_check_asks_the_build_on_the_main_line_and_passes_the_small_models) {
    struct row {
        t type;
        const char* host;
        texts heard;
        bool passed;
    };
    const row rows[] = {
        {t::processor, "1.4.67", {"IDS?;"}, true},
        {t::processor, "1.4.66", {"IDS?;"}, false},
        {t::receiver_base, "1.4.68", {"IDS?;"}, true},
        {t::receiver_compact, "1.4.1", {}, true},
        {t::two_channel, "1.4.1", {}, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.host) + " on type " + std::to_string(static_cast<int>(r.type)));
        auto const& manager = *gn4_model(r.type).lookup_firmware_manager();
        EXPECT_TRUE(manager.has_minimum_version_check());
        EXPECT_FALSE(manager.offers_file_update());
        EXPECT_FALSE(manager.check_if_successful(version_t{9, 9, 9}));
        EXPECT_FALSE(manager.check_if_needs_update(version_t{0, 0, 1}).needed);
        scripted_module module(std::map<std::string, std::deque<std::string>>{{"IDS", {r.host}}});
        // Starts as the opposite of the expected result, so the check has to write it for the row
        // to pass.
        bool passed = !r.passed;
        auto g = manager.get_minimum_version_commands(passed);
        bool ok = false;
        EXPECT_EQ(module.run(*g, ok), r.heard);
        // The run itself succeeds even when the host is too old; the verdict is in the flag and
        // not in the run's outcome.
        EXPECT_TRUE(ok);
        EXPECT_EQ(passed, r.passed);
    }
}

}  // namespace
