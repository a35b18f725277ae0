// The firmware checks of a connection attempt, through the real discovery procedure over a
// scripted USB device: the network self-update, the update from the carried firmware file, and
// the device's minimum host version.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "support/connect_test_support.h"
#include "support/firmware_test_files.h"
#include "support/log_capture.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/scripted_self_update_manager.h"

namespace {

using namespace qor::test::connect;
using namespace std::chrono_literals;

// Initialised with the other namespace-scope objects, before the tests run, so that the log checks
// below have captured lines to search.
const bool capture = capture_loggers();

using qor::test::without_terminator;

// A device that takes the carried firmware file: "PRGF01" switches it to 1.0.0. It answers the
// host version check with `host_accepted`, or refuses the query when `host_check_refused`.
struct programmable_device {
    // Held by answer() and count(), because requests arrive while an attempt runs and the test may
    // be counting or resetting at that moment.
    std::mutex m;
    std::string version = "0.5.0";
    bool host_accepted = true;
    bool host_check_refused = false;
    std::vector<std::string> prg;  // every "PRG" request
    // Holds just "MHV?" and "UPM?". Other requests outside the "PRG" family, such as "IDS?", are
    // answered without being recorded, so count() gives 0 for them.
    std::vector<std::string> other;
    // Plays the device for one request and returns its replies. A request without a special case
    // falls through to the last line and is echoed with ';' as its acknowledgement, which is how
    // the "PRGB" blocks and the closing "PRGF01" are accepted.
    std::vector<std::string> answer(std::string_view sent) {
        std::lock_guard<std::mutex> lock(m);
        const std::string request = without_terminator(sent);
        if (request == "IDS?") return {"IDS" + version + ";"};
        if (request == "MHV?") {
            other.push_back(request);
            // A refused query is a different outcome from a negative answer: this reply makes the
            // attempt end with error 3, while "MHV0;" ends it with error 0.
            if (host_check_refused) return {"!MHV?;"};
            return {host_accepted ? "MHV1;" : "MHV0;"};
        }
        if (request == "UPM?") {
            other.push_back(request);
            return {"UPM1;"};
        }
        if (request.rfind("PRG", 0) == 0) {
            prg.push_back(request);
            if (request == "PRGR0?") return {"PRGR000000000FFFFFFFF;"};
            if (request == "PRGS0?") return {"PRGS01;"};
            // The version changes at this one request. An upload that stops earlier leaves "0.5.0"
            // in place, which the cancel and bad-file tests rely on.
            if (request.rfind("PRGF01", 0) == 0) version = "1.0.0";
        }
        return {request + ";"};
    }
    // Counts recorded requests by prefix, over both lists. "PRG" therefore counts the whole
    // family, while "PRGS01" leaves out the query "PRGS0?", which differs in its last character.
    std::size_t count(std::string_view prefix) {
        std::lock_guard<std::mutex> lock(m);
        std::size_t n = 0;
        for (const auto& r : prg) n += r.rfind(prefix, 0) == 0 ? 1 : 0;
        for (const auto& r : other) n += r.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// The carried firmware 1.0.0 in "fw.upd", with a host version check. With update_mode the
// update's set-up asks "UPM?" (the device's update mode) before the upload.
std::unique_ptr<qor::test::connect_test_profile> carried_firmware_profile(bool update_mode = false) {
    // Captures the flag by value because the firmware manager keeps this function and calls it
    // after carried_firmware_profile has returned. A call builds fresh objects, since the
    // generator and the context are handed over by unique_ptr.
    auto setup = [update_mode] {
        std::unique_ptr<qor::command_generator> start;
        if (update_mode) {
            auto g = std::make_unique<qor::basic_pcommand_generator>();
            // The parser accepts the value "1", which is what programmable_device sends back as
            // "UPM1;". Without update_mode the start generator stays null and "UPM?" is not asked.
            g->append_command(std::make_unique<qor::command_parser>(qor::command_parser::make_equality_parser("1"),
                                                                    qor::basic_command::validate_mode::getter_only,
                                                                    "update mode", "UPM"));
            start = std::move(g);
        }
        return qor::firmware_manager::update_setup{std::move(start), nullptr,
                                                  std::make_unique<qor::base_firmware_update_context>()};
    };
    return std::make_unique<qor::test::connect_test_profile>(
        "SUB1", std::make_unique<qor::test::host_checking_firmware_manager>(
                    qor::version_t{0, 2, 0}, "fw.upd", qor::version_t{1, 0, 0}, 2, 0x33, 128, setup,
                    qor::base_firmware_manager_args{}));
}

// The 2 and 0x33 repeat the arguments given to the firmware manager above and have to change
// together with them. With 3 or 0x34 in the header the file is refused, as the bad-file test
// shows.
std::string good_file() { return qor::test::firmware_header(2, 12, 0x33) + qor::test::sub_payload(640, 0x600DF00D); }

// ---- the update from the carried file, and the host version

class firmware_test : public scripted_device_test {
protected:
    void SetUp() override {
        scripted_device_test::SetUp();
        // Set before start(), so that the scripted answers are in place for the first request
        // discovery makes. A test may replace the function later to step in at a particular
        // request.
        respond = [this](std::string_view r) { return device.answer(r); };
        start(carried_firmware_profile());
    }
    programmable_device device;
};

TEST_F(firmware_test, an_older_device_takes_the_carried_file_and_reports_the_new_version) {
    qor::test::write_file(tmp / "fw.upd", good_file());
    attempt_log log;
    connect(*proc, *dev, log, answering(proc_t::update));
    // connect() returns while the attempt is still running. The test first waits for the end event
    // and then drains the dispatcher, so that a surplus event still queued would show up in the
    // comparison.
    wait_for([&] { return log.ended.load(); });
    dispatcher.drain();
    ASSERT_EQ(log.get(), std::vector<std::string>{"connected"});
    EXPECT_EQ(prompts(), std::vector<std::string>{"0.5.0 -> 1.0.0"});
    expect_update_progress(log.get_progress(), true);
    EXPECT_EQ(device.version, "1.0.0");
    // The host version is checked after the update.
    EXPECT_EQ(device.count("MHV?"), 1u);
    log.holder.reset();
}

TEST_F(firmware_test, a_bad_file_is_refused_before_any_erase_or_programming) {
    struct row {
        const char* what;
        std::string bytes;
    };
    // The same payload as in good_file(), so that each row spoils one thing: 0x34 in place of
    // 0x33, 3 in place of 2, the payload cut to 600 bytes under an unchanged header, or a file
    // that stops after 7 header bytes.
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
        {
            // The device outlives the rows, so its record is emptied here; otherwise the counts
            // below would include requests from earlier rows.
            std::lock_guard<std::mutex> lock(device.m);
            device.prg.clear();
        }
        qor::test::clear_captured_log();
        attempt_log log;
        connect(*proc, *dev, log, answering(proc_t::update));
        wait_for([&] { return log.ended.load(); });
        dispatcher.drain();
        EXPECT_EQ(log.get(), std::vector<std::string>{"error 4"});
        EXPECT_TRUE(qor::test::log_contains("Failed to get update firmware"));
        // Only the requests that would change the device are ruled out. Queries such as "PRGS0?"
        // may still have been sent, and they do not match this prefix.
        EXPECT_EQ(device.count("PRGS01"), 0u);
        EXPECT_EQ(device.count("PRGB"), 0u);
        EXPECT_EQ(device.version, "0.5.0");
    }
}

TEST_F(firmware_test, a_cancel_during_the_upload_ends_canceled_and_sends_no_further_block) {
    qor::test::write_file(tmp / "fw.upd", good_file());
    std::promise<void> reached, canceled;
    // The flag sits behind a shared_ptr because a once_flag cannot be copied, while the reply
    // function that captures it may be. It is needed at all because a second block would otherwise
    // set the promise again, which throws.
    auto reached_once = std::make_shared<std::once_flag>();
    auto go_on = canceled.get_future().share();
    respond = [&, reached_once, go_on](std::string_view r) {
        // Blocking here withholds the reply to the first block, so the upload cannot move on to a
        // second one before the test has called cancel().
        if (without_terminator(r).rfind("PRGB", 0) == 0) {
            // The first block waits until the test has cancelled.
            std::call_once(*reached_once, [&] {
                reached.set_value();
                go_on.wait();
            });
        }
        return device.answer(r);
    };
    attempt_log log;
    auto cancel = connect(*proc, *dev, log, answering(proc_t::update));
    // Makes sure the upload has really begun. A cancel before this point would test an earlier
    // stage of the attempt.
    reached.get_future().wait();
    EXPECT_TRUE(cancel());
    // Released only after cancel() has returned. In the opposite order the upload could send
    // further blocks before the cancel takes hold, and the count of one below would fail at
    // random.
    canceled.set_value();
    wait_for([&] { return log.ended.load(); });
    dispatcher.drain();
    EXPECT_EQ(log.get(), std::vector<std::string>{"canceled"});
    // The held block is recorded after its wait, when device.answer() finally runs, so it accounts
    // for the one request counted here.
    EXPECT_EQ(device.count("PRGB"), 1u);
    EXPECT_EQ(device.count("PRGF01"), 0u);
    EXPECT_EQ(device.version, "0.5.0");
    for (unsigned p : log.get_progress()) {
        EXPECT_LT(p, 100u);
    }
    // cancel() tells whether there was something to cancel: true while the upload was held, false
    // now that the attempt has ended.
    EXPECT_FALSE(cancel());
}

// The carried file's update ends as the self-update's does: a device that never comes back after
// the upload is looked for 30 times, and the attempt ends with the update failed, without a
// version read or a host check.
TEST_F(firmware_test, a_device_that_never_returns_after_the_upload_is_error_4) {
    qor::test::write_file(tmp / "fw.upd", good_file());
    respond = [this](std::string_view r) {
        auto answer = device.answer(r);
        // The closing request is still answered and the device does switch to 1.0.0. What fails is
        // reaching it again afterwards, so the attempt has an upload that is complete and a device
        // that is gone.
        if (without_terminator(r).rfind("PRGF01", 0) == 0) last_connection()->fail_reconnect = true;
        return answer;
    };
    qor::test::clear_captured_log();
    attempt_log log;
    connect(*proc, *dev, log, answering(proc_t::update));
    wait_for([&] { return log.ended.load(); });
    dispatcher.drain();
    EXPECT_EQ(log.get(), std::vector<std::string>{"error 4"});
    EXPECT_TRUE(
        qor::test::log_contains("check_firmware: Failed to update device firmware (couldn't find device after reboot)"));
    // The wait for the reboot is made of 1 s pauses, 20 before each of the 30 tries, so giving up
    // takes 600 of them. The pauses are recorded by the test's clock.
    EXPECT_EQ(pauses.count(1s), 30u * 20u);
    const auto p = log.get_progress();
    ASSERT_FALSE(p.empty());
    // Progress reaches 100 although the attempt fails: it measures the upload, not the success of
    // the update as a whole.
    EXPECT_EQ(p.back(), 100u);
    EXPECT_EQ(device.count("MHV?"), 0u);
    log.holder.reset();
}

// The update's set-up puts the device in update mode, which the restarted device has left:
// finding it again after the upload does not run the set-up a second time.
class update_mode_test : public scripted_device_test {
protected:
    void SetUp() override {
        scripted_device_test::SetUp();
        respond = [this](std::string_view r) { return device.answer(r); };
        // Passing true adds the "UPM?" command to the set-up. That request leaves a trace in the
        // device's record, which is what lets the test count how often the set-up ran.
        start(carried_firmware_profile(true));
    }
    programmable_device device;
};

TEST_F(update_mode_test, the_set_up_is_not_run_again_once_the_upload_is_done) {
    qor::test::write_file(tmp / "fw.upd", good_file());
    attempt_log log;
    connect(*proc, *dev, log, answering(proc_t::update));
    wait_for([&] { return log.ended.load(); });
    dispatcher.drain();
    ASSERT_EQ(log.get(), std::vector<std::string>{"connected"});
    EXPECT_EQ(device.version, "1.0.0");
    // Proves that the device was looked for again after the upload. Without it, the single "UPM?"
    // below could simply mean that no reconnect took place.
    EXPECT_GE(last_connection()->reconnects, 1);
    EXPECT_EQ(device.count("UPM?"), 1u);
    log.holder.reset();
}

TEST_F(firmware_test, the_minimum_host_version_decides_after_the_file_stage) {
    struct row {
        const char* what;
        // The refused flag wins over accepted, because the device tests it first. The last row has
        // both set and still gets the refusal. Without a prompt the attempt receives empty
        // callbacks, which is enough here as no update is offered.
        bool accepted, refused, with_prompt;
        std::vector<std::string> events;
        const char* logged;
    };
    const std::vector<row> rows{
        {"accepted", true, false, true, {"connected"}, nullptr},
        {"accepted without a prompt", true, false, false, {"connected"}, nullptr},
        {"rejected", false, false, true, {"error 0"}, "check_firmware: minimum version requirement not fulfilled"},
        {"rejected without a prompt", false, false, false, {"error 0"},
         "check_firmware: minimum version requirement not fulfilled"},
        {"the check refused", true, true, true, {"error 3"},
         "check_firmware: failed to verify the minimum supported host version"},
    };
    // Already at the carried version: no update is offered, only the host check runs.
    device.version = "1.0.0";
    // A valid file is present on purpose: the absence of "PRG" requests at the end then comes from
    // the equal versions and not from a missing file.
    qor::test::write_file(tmp / "fw.upd", good_file());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        {
            std::lock_guard<std::mutex> lock(device.m);
            device.host_accepted = r.accepted;
            device.host_check_refused = r.refused;
            // Clears the host checks of the previous row, so that the count below speaks for this
            // row alone. The "PRG" record is left to build up, and the final check covers all rows
            // at once.
            device.other.clear();
        }
        qor::test::clear_captured_log();
        attempt_log log;
        connect(*proc, *dev, log, r.with_prompt ? answering(proc_t::update) : callbacks{});
        wait_for([&] { return log.ended.load(); });
        dispatcher.drain();
        EXPECT_EQ(log.get(), r.events);
        EXPECT_GE(device.count("MHV?"), 1u);
        if (r.logged) {
            EXPECT_TRUE(qor::test::log_contains(r.logged));
        }
        log.holder.reset();
    }
    // Prompts are collected by the fixture and not reset between rows, so this one check holds for
    // the whole table.
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(device.count("PRG"), 0u);
}

// ---- the network self-update

class self_update_test : public scripted_device_test {
protected:
    void SetUp() override {
        scripted_device_test::SetUp();
        // Answers "MHV?" here and counts it in the fixture, then passes the other requests on to
        // the self-updating device. The counter shows whether an attempt got as far as the host
        // version check.
        respond = [this](std::string_view r) {
            const std::string request = without_terminator(r);
            if (request == "MHV?") {
                std::lock_guard<std::mutex> lock(mutex);
                ++host_checks;
                return std::vector<std::string>{"MHV1;"};
            }
            return device.answer(r);
        };
        // The device restarts after the install: it cannot be reached until `down_for` pauses
        // of the reboot wait have passed (never, when negative).
        device.on_installed = [this] {
            last_connection()->fail_reconnect = true;
            // The hook is replaced while an attempt is running, so it is changed under the lock
            // that belongs to the pauses.
            std::lock_guard<std::mutex> lock(pauses.mutex);
            // The counter is shared between copies of the hook and created anew by each install,
            // so a second install in the same test starts again from 0.
            pauses.on_long = [this, waited = std::make_shared<int>(0)](std::chrono::milliseconds d) {
                // Only 1 s pauses count, which keeps the 2 s pause after the offer out of the sum.
                // With down_for at 3 the third pause makes the device reachable; a negative value
                // stops the test before the counter is touched, and the device stays away.
                if (d == 1s && down_for >= 0 && ++*waited == down_for) {
                    last_connection()->fail_reconnect = false;
                }
            };
        };
        auto p = carried_firmware_profile();
        p->self_update = [this] {
            // The factory is called during an attempt, later than SetUp, so it reads install_steps
            // under the device's lock.
            std::lock_guard<std::mutex> lock(device.m);
            return std::make_unique<qor::test::scripted_self_update_manager>(device.install_steps);
        };
        start(std::move(p));
        // No carried file: the file stage finds the device newer than the carried version anyway.
    }
    int host_check_count() {
        std::lock_guard<std::mutex> lock(mutex);
        return host_checks;
    }
    // Runs one attempt to its end. On return the end event has arrived and the dispatcher has been
    // drained, so callers can compare events and counts without waiting themselves.
    void run_attempt(attempt_log& log, callbacks cb) {
        connect(*proc, *dev, log, std::move(cb));
        wait_for([&] { return log.ended.load(); });
        dispatcher.drain();
    }

    qor::test::self_updating_device device;
    int host_checks = 0;
    int down_for = 25;  // one whole cycle of the reboot wait and a part of the next
};

TEST_F(self_update_test, an_offered_update_is_asked_for_installed_waited_for_and_confirmed) {
    callbacks cb = answering(proc_t::update);
    cb.prompt_for_self_update = true;
    attempt_log log;
    run_attempt(log, cb);
    // No event stands for the prompt itself. "started" follows the accepted offer and carries the
    // old and the new version, and the attempt goes on to "connected" after the reboot.
    ASSERT_EQ(log.get(), (std::vector<std::string>{"checking", "started 1.2.0 1.3.0", "connected"}));
    EXPECT_EQ(prompts(), std::vector<std::string>{"1.2.0 -> 1.3.0"});
    EXPECT_EQ(device.count("SUC1"), 1u);
    EXPECT_EQ(device.count("SUD"), device.install_steps);
    expect_update_progress(log.get_progress(), true);
    EXPECT_EQ(device.current_version(), "1.3.0");
    // The 2 s pause once the offer is known, and the reboot wait into its second cycle.
    EXPECT_EQ(pauses.count(2s), 1u);
    // With down_for at 25, the try after the first 20 pauses fails. The device comes back at the
    // fifth pause of the second cycle, but that cycle is completed before the next try, hence 40
    // and not 25.
    EXPECT_EQ(pauses.count(1s), 40u);
    EXPECT_GE(last_connection()->reconnects, 2);
    // The file stage and the host version check still follow.
    EXPECT_EQ(host_check_count(), 1);
    log.holder.reset();
}

TEST_F(self_update_test, the_stages_that_run_follow_the_device_and_the_answers) {
    struct row {
        const char* what;
        bool supported;
        std::string offered;
        bool prompt_flag;
        // Separate from prompt_flag: the flag says whether the user is to be asked, this one
        // whether there is a callback to ask with. With the flag set and no callback, the update
        // is skipped and not installed.
        bool with_prompt;
        proc_t::firmware_prompt_result_t answer;
        std::vector<std::string> events;
        bool installed;
        // 0 in the first two rows, where the attempt connects without reaching the host version
        // check. A declined, skipped or installed update goes on to it.
        int host_checks;  // stage 3 ran
        std::size_t two_second_pauses;
    };
    const std::vector<row> rows{
        {"not supported: no check at all", false, "1.3.0", true, true, proc_t::update, {"connected"}, false, 0, 0},
        {"nothing new: the same version twice, then connected", true, "", true, true, proc_t::update,
         {"checking", "started 1.2.0 1.2.0", "connected"}, false, 0, 1},
        {"declined: the later stages still run", true, "1.3.0", true, true, proc_t::ignore, {"checking", "connected"},
         false, 1, 1},
        {"no prompt to ask with: skipped, the later stages still run", true, "1.3.0", true, false, proc_t::update,
         {"checking", "connected"}, false, 1, 1},
        {"not to be asked: installed at once", true, "1.3.0", false, true, proc_t::ignore,
         {"checking", "started 1.2.0 1.3.0", "connected"}, true, 1, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        {
            // The three resets take their locks in scopes of their own, so no two of these mutexes
            // are held together.
            std::lock_guard<std::mutex> lock(device.m);
            device.supported = r.supported;
            // Put back for each row, because a row that installs leaves the device at "1.3.0" and
            // would change what the next one starts from.
            device.version = "1.2.0";
            device.offered = r.offered;
            device.requests.clear();
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            host_checks = 0;
            prompted.clear();
        }
        {
            std::lock_guard<std::mutex> lock(pauses.mutex);
            pauses.long_ones.clear();
        }
        callbacks cb = r.with_prompt ? answering(r.answer) : callbacks{};
        cb.prompt_for_self_update = r.prompt_flag;
        attempt_log log;
        run_attempt(log, cb);
        EXPECT_EQ(log.get(), r.events);
        // The prefix matches both "SUC0" and "SUC1", so this rules out a second check of either
        // kind; the next test then tells which of the two was sent.
        EXPECT_EQ(device.count("SUC"), r.supported ? 1u : 0u);
        if (r.supported) {
            EXPECT_EQ(device.count(r.prompt_flag ? "SUC1" : "SUC0"), 1u);
        }
        EXPECT_EQ(device.count("SUD") != 0, r.installed);
        EXPECT_EQ(device.current_version(), r.installed ? "1.3.0" : "1.2.0");
        EXPECT_EQ(host_check_count(), r.host_checks);
        EXPECT_EQ(pauses.count(2s), r.two_second_pauses);
        // Only the self-update asks; the carried version is older than the device's.
        EXPECT_EQ(prompts().size(), r.with_prompt && r.prompt_flag && !r.offered.empty() && r.supported ? 1u : 0u);
        log.holder.reset();
    }
}

TEST_F(self_update_test, an_install_that_does_not_take_or_a_device_that_never_returns_is_error_4) {
    struct row {
        const char* what;
        std::string installs_as;
        int down_for;
        const char* logged;
        // A device back after 3 pauses is found at the first try, after one cycle of 20. One that
        // stays away uses up all 30 cycles, 600 pauses.
        std::size_t reboot_pauses;
    };
    const std::vector<row> rows{
        {"another version", "1.2.9", 3, "check_firmware: Firmware did not match after an update. expected:1.3.0, got:1.2.9",
         20},
        {"never back", "", -1, "check_firmware: Failed to update device firmware (couldn't find device after reboot)",
         30 * 20},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        {
            std::lock_guard<std::mutex> lock(device.m);
            device.version = "1.2.0";
            device.installs_as = r.installs_as;
            device.requests.clear();
        }
        {
            std::lock_guard<std::mutex> lock(pauses.mutex);
            pauses.long_ones.clear();
        }
        // Set before the attempt starts, because the pause hook installed by on_installed reads it
        // during the reboot wait.
        down_for = r.down_for;
        qor::test::clear_captured_log();
        callbacks cb = answering(proc_t::update);
        cb.prompt_for_self_update = true;
        attempt_log log;
        run_attempt(log, cb);
        EXPECT_EQ(log.get(), (std::vector<std::string>{"checking", "started 1.2.0 1.3.0", "error 4"}));
        EXPECT_TRUE(qor::test::log_contains(r.logged));
        EXPECT_EQ(pauses.count(1s), r.reboot_pauses);
        const auto p = log.get_progress();
        ASSERT_FALSE(p.empty());
        // The install itself ran to its end in both rows. The failure comes afterwards, from the
        // version read back or from the device staying away.
        EXPECT_EQ(p.back(), 100u);
        // The counter is not reset between rows, so 0 after the second row also covers the first:
        // a failed update ends the attempt before the host check.
        EXPECT_EQ(host_check_count(), 0);
    }
}

TEST_F(self_update_test, a_cancel_while_the_update_prompt_is_open_ends_canceled_and_installs_nothing) {
    std::promise<void> asked;
    std::function<void(proc_t::firmware_prompt_result_t)> held;
    callbacks cb;
    cb.prompt_for_self_update = true;
    // The screen keeps its prompt open: the answer is never given.
    cb.prompt = [&](std::string, std::string, std::function<void(proc_t::firmware_prompt_result_t)> answer) {
        // Stored before the promise is set. The test thread wakes on that promise and later calls
        // the stored function, so the reverse order would let it read a half-written one.
        held = std::move(answer);
        // A promise can be set once, so a second prompt in the same attempt would throw here and
        // not pass unnoticed.
        asked.set_value();
    };
    attempt_log log;
    auto cancel = connect(*proc, *dev, log, cb);
    asked.get_future().wait();
    EXPECT_TRUE(cancel());
    wait_for([&] { return log.ended.load(); });
    dispatcher.drain();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"checking", "canceled"}));
    EXPECT_EQ(device.count("SUD"), 0u);
    EXPECT_EQ(device.current_version(), "1.2.0");
    EXPECT_EQ(host_check_count(), 0);
    // An answer arriving after the cancel changes nothing.
    held(proc_t::update);
    // Gives the late answer the chance to take effect: if it had queued any work, that work would
    // run here, before the checks are repeated.
    dispatcher.drain();
    EXPECT_EQ(device.count("SUD"), 0u);
    EXPECT_EQ(log.get(), (std::vector<std::string>{"checking", "canceled"}));
}

}  // namespace
