/*
 * Runs connection_helper against a scripted connection and a fake clock, so time-outs, retries and
 * reconnects play out without real waiting. A test sets the connection's responder, wraps a
 * command in a generator and hands it to the engine. The engine sends the setter, waits for its
 * echo, then sends the query and judges the answer. Results are read from four places: the return
 * value, the requests sent, the waits and sleeps noted by the fakes, and the captured log. The log
 * is shared by the whole process, so the fixture clears it before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "device/basic_command_generator.h"
#include "device/connection_helper.h"
#include "device/special_commands.h"
#include "support/fakes/fake_clock.h"
#include "support/log_capture.h"
#include "support/fakes/scripted_connection.h"

using namespace std::chrono_literals;
using qor::basic_command;
using qor::basic_command_generator;
using qor::connection_helper;
using qor::test::scripted_connection;
using mode = qor::basic_command::validate_mode;

namespace {

// Installed during static initialisation, before a test can create an engine and log through it.
// SetUp asserts the result, since without the capture the record counts would mean nothing.
const bool capture = qor::test::install_log_capture();

class engine_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(capture);
        qor::test::clear_captured_log();
    }

    // The clock comes first because the connection and the engine are both built from it. Sharing
    // one clock lets a silent read on the connection use up the engine's deadline.
    std::shared_ptr<qor::test::fake_clock> clock = std::make_shared<qor::test::fake_clock>();
    std::shared_ptr<scripted_connection> conn = std::make_shared<scripted_connection>(clock);
    connection_helper engine{conn, clock};

    // Counts records that contain the text, not occurrences: a record holding it twice counts
    // once.
    static int count_records(const std::string& text) {
        const auto log = qor::test::captured_log();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& r) {
            return r.find(text) != std::string::npos;
        }));
    }
};

basic_command_generator one(basic_command c) {
    basic_command_generator g;
    g.emplace(std::move(c));
    return g;
}

// Echoes setters and answers queries with the value last set.
scripted_connection::responder echo_device(std::string value) {
    return [value](std::string_view req) mutable -> std::vector<std::string> {
        std::string r(req);
        if (r.size() >= 2 && r.substr(r.size() - 2) == "?;") {
            return {r.substr(0, r.size() - 2) + value + ";"};
        }
        return {r};
    };
}

}  // namespace

TEST_F(engine_test, worked_timing_of_a_query_that_is_never_answered) {
    // Without a value there is no setter to send, so the run consists of the query alone.
    auto g = one(basic_command(mode::both, "ids", "IDS"));
    EXPECT_FALSE(engine.execute_internal(&g));
    // The first wait is half the default delay of 5000 ms, and each later one is half its
    // predecessor in whole milliseconds: 625 gives 312, then 156. Half of that would be 78, so the
    // floor of 100 ms applies. The eight waits add up to 5143 ms, and the query is sent once
    // before each.
    const std::vector<std::chrono::milliseconds> waits{2500ms, 1250ms, 625ms, 312ms, 156ms, 100ms, 100ms, 100ms};
    EXPECT_EQ(conn->silent_waits, waits);
    EXPECT_EQ(conn->sent, std::vector<std::string>(8, "IDS?;"));
    EXPECT_EQ(clock->elapsed(), 5143ms);
    EXPECT_EQ(count_records("Got error during execution in 'waitAndVerifyGetResult' : Command failed (via getter)"), 1);
}

TEST_F(engine_test, echo_and_answer_complete_a_command_with_one_progress_report) {
    conn->on_send = echo_device("-20");
    std::vector<std::pair<size_t, size_t>> progress;
    // The returned object restores the previous settings when it is destroyed. It needs a name, or
    // the old settings would be back before execute runs.
    auto backup = engine.apply_settings({[&](size_t d, size_t t) { progress.emplace_back(d, t); }, true, true});
    auto g = one(basic_command(mode::both, "volume", "VOL", "-20"));
    EXPECT_TRUE(engine.execute(&g));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"VOL-20;", "VOL?;"}));
    // The setter's echo and the query's answer are the same text here, so one command logs it
    // twice.
    EXPECT_EQ(count_records("RX: VOL-20"), 2);
    EXPECT_EQ(count_records("Trying command: volume"), 1);
    EXPECT_EQ(progress, (std::vector<std::pair<size_t, size_t>>{{1, 1}}));
}

TEST_F(engine_test, unrelated_lines_go_to_the_handler_and_the_wait_goes_on) {
    std::vector<std::string> unsolicited;
    engine.set_unsolicited_handler([&](std::string&& l) {
        unsolicited.push_back(l);
        return false;
    });
    conn->on_send = [](std::string_view req) -> std::vector<std::string> {
        if (req == "VOL-20;") return {"PWR1;", "VOL-20;"};
        // Two lines arrive in a single read and have to be split at the semicolon: "MUT0" goes to
        // the handler, "VOL-20" completes the query.
        return {"MUT0;VOL-20;"};
    };
    auto g = one(basic_command(mode::both, "volume", "VOL", "-20"));
    EXPECT_TRUE(engine.execute_internal(&g));
    EXPECT_EQ(unsolicited, (std::vector<std::string>{"PWR1", "MUT0"}));
    // One setter and one query: an unrelated line prolongs the wait but does not cause a request
    // to be sent again.
    EXPECT_EQ(conn->sent.size(), 2u);
}

TEST_F(engine_test, a_wrong_value_is_asked_again_after_a_tenth_of_the_delay) {
    int queries = 0;
    conn->on_send = [&](std::string_view req) -> std::vector<std::string> {
        // The first answer has the right code with the wrong value, which means not yet rather
        // than failed. The engine sleeps 5000 / 10 = 500 ms and sends only the query again, not
        // the setter.
        if (req == "VOL?;") return {++queries == 1 ? "VOL-25;" : "VOL-20;"};
        return {"VOL-20;"};
    };
    auto g = one(basic_command(mode::both, "volume", "VOL", "-20"));
    EXPECT_TRUE(engine.execute_internal(&g));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"VOL-20;", "VOL?;", "VOL?;"}));
    EXPECT_EQ(clock->sleeps(), (std::vector<std::chrono::milliseconds>{500ms}));
}

TEST_F(engine_test, a_reply_split_over_reads_is_one_line) {
    // The engine must keep "VO" and "VOL-20" until the semicolon comes. The setter and the query
    // both get this split reply, hence two complete lines in the log.
    conn->on_send = [](std::string_view) -> std::vector<std::string> { return {"VO", "L-20", ";"}; };
    auto g = one(basic_command(mode::both, "volume", "VOL", "-20"));
    EXPECT_TRUE(engine.execute_internal(&g));
    EXPECT_EQ(count_records("RX: VOL-20"), 2);
}

TEST_F(engine_test, failure_replies_fail_the_command) {
    struct row {
        const char* reply_to_setter;
        const char* reply_to_query;
        const char* operation;
    };
    // The first two rows refuse the setter, once with a bare "!" and once with the request
    // repeated, so their query is not reached. The third accepts the setter and refuses the query,
    // which moves the failure to the other operation name.
    for (auto r : {row{"!;", "", "waitAndVerifySetResult"}, row{"!VOL-20;", "", "waitAndVerifySetResult"},
                   row{"VOL-20;", "!VOL?;", "waitAndVerifyGetResult"}}) {
        qor::test::clear_captured_log();
        // Bytes left unread by the previous row would otherwise be taken as the reply to this one.
        conn->incoming.clear();
        conn->on_send = [r](std::string_view req) -> std::vector<std::string> {
            return {req == "VOL?;" ? r.reply_to_query : r.reply_to_setter};
        };
        auto g = one(basic_command(mode::both, "volume", "VOL", "-20"));
        EXPECT_FALSE(engine.execute_internal(&g)) << r.reply_to_setter << r.reply_to_query;
        EXPECT_EQ(count_records(std::string("Got error during execution in '") + r.operation + "'"), 1)
            << r.reply_to_setter << r.reply_to_query;
    }
}

TEST_F(engine_test, a_silent_setter_fails_after_one_wait_of_the_full_delay) {
    auto g = one(basic_command(mode::both, "volume", "VOL", "-20"));
    EXPECT_FALSE(engine.execute_internal(&g));
    // A setter is waited for in one piece, unlike a query with its halved waits. It is sent once,
    // and since no echo comes, the query is not sent at all.
    EXPECT_EQ(conn->silent_waits, (std::vector<std::chrono::milliseconds>{5000ms}));
    EXPECT_EQ(conn->sent.size(), 1u);
    EXPECT_EQ(count_records("Got error during execution in 'read' : Command failed (via setter)"), 1);

    conn->sent.clear();
    conn->silent_waits.clear();
    auto quick = one(basic_command(mode::both, "volume", "VOL", "-20", 20ms));
    EXPECT_FALSE(engine.execute_internal(&quick));
    // A delay of 20 ms is raised to the same 100 ms floor that limits the query's waits.
    EXPECT_EQ(conn->silent_waits, (std::vector<std::chrono::milliseconds>{100ms}));
}

TEST_F(engine_test, a_device_that_only_chatters_fails_the_command_at_its_deadline) {
    // With a line at hand on each read, the connection is not silent, so a time-out on silence
    // alone would not end the wait. The deadline has to be measured on the clock, with up to 100
    // ms of overshoot allowed.
    conn->chatter = "PWR1;";
    auto setter = one(basic_command(mode::both, "volume", "VOL", "-20", 1000ms));
    EXPECT_FALSE(engine.execute_internal(&setter));
    EXPECT_GE(clock->elapsed(), 1000ms);
    EXPECT_LE(clock->elapsed(), 1100ms);

    // The fake clock runs on from the setter's part, so the query is measured from here.
    const auto start = clock->elapsed();
    basic_command ids(mode::both, "ids", "IDS");
    ids.set_delay(1000ms);
    auto query = one(ids);
    EXPECT_FALSE(engine.execute_internal(&query));
    EXPECT_GE(clock->elapsed() - start, 1000ms);
    EXPECT_LE(clock->elapsed() - start, 1100ms);
}

TEST_F(engine_test, rerun_sends_the_setter_again) {
    int calls = 0;
    qor::basic_pcommand_generator g;
    // The callback gives the verdict once the query is answered. Its first call asks for a rerun,
    // which goes back to the setter, so setter and query are both sent twice. The attempt is still
    // logged as one command.
    auto cb = std::make_unique<qor::callback_command>(mode::both, "poll", "STA", [&] {
        return ++calls == 1 ? qor::VGR::rerun : qor::VGR::done;
    });
    cb->set_text = "STA1;";
    g.append_command(std::move(cb));
    conn->on_send = [](std::string_view req) -> std::vector<std::string> {
        return {req == "STA?;" ? "STA1;" : "STA1;"};
    };
    EXPECT_TRUE(engine.execute_internal(&g));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"STA1;", "STA?;", "STA1;", "STA?;"}));
    EXPECT_EQ(count_records("Trying command: poll"), 1);
}

TEST_F(engine_test, empty_and_null_generators_succeed_without_sending) {
    basic_command_generator empty;
    EXPECT_TRUE(engine.execute_internal(&empty));
    EXPECT_TRUE(engine.execute_internal(nullptr));
    EXPECT_TRUE(conn->sent.empty());
}

TEST_F(engine_test, a_sleep_command_sleeps_on_the_engines_clock_and_only_while_it_runs) {
    conn->on_send = echo_device("1");
    qor::basic_pcommand_generator g;
    // The sleep must go through the engine's clock: the fake one jumps ahead an hour at once and
    // records the sleep, and the query is still sent.
    g.append_command(
        std::make_unique<qor::sleep_command>(mode::getter_only, "wait", "IDS", std::chrono::hours(1)));
    const auto real_start = std::chrono::steady_clock::now();
    EXPECT_TRUE(engine.execute_internal(&g));
    // An hour on the real clock would hold the test far beyond its time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::hours(1));
    EXPECT_EQ(clock->sleeps(), (std::vector<std::chrono::milliseconds>{std::chrono::hours(1)}));
    EXPECT_EQ(clock->elapsed(), std::chrono::hours(1));
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"IDS?;"}));
    // Outside a run the system clock is the running one again.
    EXPECT_EQ(&qor::engine_clock::running(), qor::engine_clock::system().get());
}

TEST_F(engine_test, execute_reconnects_a_closed_connection_and_retries_once_after_failure) {
    conn->open = false;
    conn->on_send = echo_device("1");
    auto g = one(basic_command(mode::both, "power", "PWR", "1"));
    EXPECT_TRUE(engine.execute(&g));
    EXPECT_EQ(conn->reconnects, 1);
    EXPECT_EQ(count_records("Connected to device: Scripted"), 1);

    // The first run's read finds the peer gone; the retry runs on a fresh connection.
    conn->sent.clear();
    // The setter goes out, its read finds the connection dropped, and execute reconnects and
    // starts the generator over. That explains "PWR1;" twice before the single query.
    conn->drop_on_read = true;
    EXPECT_TRUE(engine.execute(&g));
    EXPECT_EQ(conn->reconnects, 2);
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"PWR1;", "PWR1;", "PWR?;"}));

    // Without retry the failed run disconnects.
    conn->on_send = nullptr;
    // With no responder the device stays silent, and with retry off there is no second run:
    // execute closes the connection instead of reconnecting.
    auto backup = engine.apply_settings({{}, false, true});
    EXPECT_FALSE(engine.execute(&g));
    EXPECT_EQ(conn->closes, 1);
    EXPECT_FALSE(conn->open);
}

TEST_F(engine_test, a_failed_reconnect_is_logged_and_fails_execute) {
    conn->open = false;
    conn->fail_reconnect = true;
    auto g = one(basic_command(mode::both, "power", "PWR", "1"));
    EXPECT_FALSE(engine.execute(&g));
    // One failure leaves two records, one for the connection attempt with its cause and one for
    // the reconnect that gave up. No request may go out after it.
    EXPECT_EQ(count_records("Failed to re-connect to device: Scripted, fn=connect, error=timeout while connecting:"), 1);
    EXPECT_EQ(count_records("reconnect failed because reconnect_to_target failed (1)"), 1);
    EXPECT_TRUE(conn->sent.empty());
}

TEST_F(engine_test, start_stop_and_settings_backup) {
    conn->on_send = echo_device("1");
    std::vector<size_t> progress;
    {
        // The inner block limits the life of backup. Leaving it brings back the default settings,
        // with retry on and no progress callback, which the checks after the block rely on.
        auto backup = engine.apply_settings({[&](size_t d, size_t) { progress.push_back(d); }, false, false});
        auto start = std::make_unique<basic_command_generator>(one(basic_command(mode::both, "on", "PWR", "1")));
        // The engine takes over the start commands and keeps them, because each reconnect has to
        // run them again. The null second argument stands for an empty stop list.
        EXPECT_TRUE(engine.start(std::move(start), nullptr));
        EXPECT_TRUE(progress.empty());  // start commands report no progress
        EXPECT_FALSE(engine.current_settings().retry);
        EXPECT_TRUE(engine.stop());     // no stop commands
    }
    EXPECT_TRUE(engine.current_settings().retry);
    EXPECT_FALSE(engine.current_settings().progress);
    // The start commands stayed in place and run again after a reconnect.
    conn->sent.clear();
    EXPECT_TRUE(engine.reconnect());
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"PWR1;", "PWR?;"}));
}

TEST_F(engine_test, secrets_never_reach_the_log) {
    conn->on_send = [](std::string_view req) -> std::vector<std::string> {
        if (req == "CPC11234;") return {"CPC11234;"};
        if (req == "CPC?;") return {"CPC1;"};
        return {"!" + std::string(req)};
    };
    // The device answers the query with "CPC1", not with the secret, so the comparator has to
    // accept a value that differs from the one sent.
    basic_command unlock(mode::both, "unlock", "CPC", "11234", &basic_command::always_matches_comparator);
    unlock.mark_sensitive();
    auto g = one(unlock);
    EXPECT_TRUE(engine.execute_internal(&g));
    // A late echo of the secret, judged by the next command, is masked as well.
    conn->queue("CPC11234;");
    conn->on_send = echo_device("3");
    auto next = one(basic_command(mode::both, "volume", "VOL", "3"));
    EXPECT_TRUE(engine.execute_internal(&next));
    const auto log = qor::test::captured_log();
    for (const auto& r : log) {
        EXPECT_EQ(r.find("1234"), std::string::npos) << r;
    }
    EXPECT_EQ(count_records("TX: 'CPC***;'"), 1);
    // The setter's echo, the query's answer and the late echo. The answer "CPC1" is masked too,
    // since the code decides and not the content.
    EXPECT_EQ(count_records("RX: CPC***"), 3);
}

TEST_F(engine_test, a_reconnect_drops_the_part_of_a_line_the_old_connection_left) {
    // The old connection's last read ends in the middle of a line.
    conn->on_send = [](std::string_view req) -> std::vector<std::string> {
        // The bytes after the semicolon, "PW", stay in the engine's line buffer when the query
        // completes. If reconnect kept them, the next reply would read "PWPWR1" and match no
        // command.
        if (req == "VOL?;") return {"VOL-20;PW"};
        return {std::string(req)};
    };
    auto volume = one(basic_command(mode::both, "volume", "VOL", "-20"));
    ASSERT_TRUE(engine.execute_internal(&volume));
    ASSERT_TRUE(engine.reconnect());

    std::vector<std::string> unsolicited;
    engine.set_unsolicited_handler([&](std::string&& l) {
        unsolicited.push_back(l);
        return false;
    });
    conn->on_send = echo_device("1");
    auto power = one(basic_command(mode::both, "power", "PWR", "1"));
    EXPECT_TRUE(engine.execute_internal(&power)) << "the first reply of the new connection was glued to old bytes";
    EXPECT_EQ(conn->sent, (std::vector<std::string>{"VOL-20;", "VOL?;", "PWR1;", "PWR?;"}));
    EXPECT_TRUE(unsolicited.empty());
}

TEST_F(engine_test, device_text_with_line_breaks_cannot_forge_a_log_record) {
    // Shaped like a whole log record, so that a raw line break in front of it would make it look
    // like one written by the program.
    const std::string forged = "[2026-12-17 05:00:00.000] [connection_helper] [error] [x.cpp:1] forged";
    // The text gets in by two routes: the friendly name, logged on connecting and disconnecting,
    // and a reply line with a carriage return inside.
    conn->info.friendly_name = "Den\n" + forged;
    conn->open = false;
    conn->on_send = [forged](std::string_view req) -> std::vector<std::string> {
        if (req == "PWR?;") return {"NAM\r" + forged + ";", "PWR1;"};
        return {std::string(req)};
    };
    auto g = one(basic_command(mode::both, "power", "PWR", "1"));
    EXPECT_TRUE(engine.execute(&g));
    engine.disconnect();

    for (const auto& record : qor::test::captured_log()) {
        // The cast matters where char is signed: a byte of 0x80 or more would be negative there
        // and wrongly count as a control character.
        EXPECT_TRUE(std::none_of(record.begin(), record.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            << record;
    }
    // The break is written as a backslash and a letter, so the text remains readable within a
    // single record.
    EXPECT_EQ(count_records("Connected to device: Den\\n" + forged), 1);
    EXPECT_EQ(count_records("Disconnected from device: Den\\n" + forged), 1);
    EXPECT_EQ(count_records("RX: NAM\\r" + forged), 1);
}
