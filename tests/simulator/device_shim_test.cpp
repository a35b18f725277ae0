/*
 * Tests the base behaviour of a simulated device through a small test device: parsing, the two
 * queues, loading, and saving to disk. A worker runs in cycles, and each cycle answers the
 * complete commands that have arrived and then runs the device's tick. Tests that depend on a
 * cycle having run wait for it or for its answer. The saving tests use child processes, killed or
 * running side by side, to show that a reader finds one complete state or another.
 */
#include "simulator/device_shim.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "shim_test_helpers.h"
#include "support/fakes/test_shim.h"
#include "support/kill_test.h"
#include "support/temp_folder.h"

namespace qor::device_shim {
namespace {

using test::exchange;
using test::read_at_least;
using test::read_until;
using test::send;
using test::make_test_shim;
using test::test_defaults;
using test::test_shim;

struct exchange_row {
    const char* sent;
    const char* answer;
};

// The longest known key wins. QORCLS0? finds the key QORCLS0 with value 7 and answers QORCLS07,
// while QORCLS7? fits only QORCLS, whose value is 0, and answers QORCLS0. ECHO and LOCK1 show a
// device's own handling, which can use the text behind the key or refuse a set. In the TICKMSG row
// the tick's T5 follows the answers of its cycle.
TEST(device_shim_parser, answers_each_command_in_turn) {
    // Each row is sent by itself, in this order; later rows see the state earlier rows left.
    const exchange_row rows[] = {
        {";", ";"},
        {"?;", "!?;"},
        {"VOL?;", "VOL-30;"},
        {"VOL-35;", ";"},
        {"VOLUME?;", "VOL-35;"},
        {"XYZ?;", "!XYZ?;"},
        {"XYZ5;", "!XYZ5;"},
        {"VOL?;VOL-20;VOL?;", "VOL-35;;VOL-20;"},
        {"QORCLS0?;", "QORCLS07;"},
        {"QORCLS?;", "QORCLS0;"},
        {"QORCLS7?;", "QORCLS0;"},
        {"QORCLS05;QORCLS0?;", ";QORCLS05;"},
        {"Z1POW;", ";"},
        {"Z1POW?;", "Z1POW;"},
        {"ECHO?;", "!ECHO?;"},
        {"ECHOabc?;", "ECHO[abc];"},
        {"LOCK1;", "!LOCK1;"},
        {"LOCK?;", "LOCK0;"},
        {";;", ";;"},
        {"V?;", "!V?;"},
        {"TICKMSG5;VOL?;", ";VOL-20;T5;"},
        {"__friendly_name" "Renamed;", ";"},
        {"__friendly_name?;", "__friendly_nameRenamed;"},
    };
    auto device = make_test_shim();
    for (const auto& row : rows) {
        EXPECT_EQ(exchange(*device, row.sent, row.answer), row.answer) << "sent " << row.sent;
    }
    // The name is taken when the device is built. Setting the key changes the stored value, which
    // the next device reads, but not the name of this one.
    EXPECT_EQ(device->friendly_name(), "Bench");
    EXPECT_EQ(device->read_value("QORCLS0"), "5");
}

TEST(device_shim_parser, a_set_without_handler_reports_the_previous_value) {
    auto device = make_test_shim();
    EXPECT_EQ(exchange(*device, "VOL-12;VOL;", ";;"), ";;");
    // An entry is the key, the old value and the new one. "VOL;" is a set to the empty text, not
    // an error, so the second entry ends behind the ">".
    EXPECT_EQ(device->on_sets, (std::vector<std::string>{"VOL:-30>-12", "VOL:-12>"}));
}

TEST(device_shim_parser, a_tail_without_semicolon_is_dropped_with_its_cycle) {
    auto device = make_test_shim();
    send(*device, "VOL-1");
    // The wait lets a cycle take the unfinished text before more arrives. Without it both sends
    // could fall into one cycle and be joined.
    device->wait_for_cycle();
    // Had the tail been kept, this would read as the set "VOL-1VOL-2".
    EXPECT_EQ(exchange(*device, "VOL-2;VOL?;", ";VOL-2;"), ";VOL-2;");
}

TEST(device_shim_parser, tick_runs_without_any_input) {
    // A message waiting in the stored state goes out from the ticks alone: no command arrives.
    auto device = make_test_shim(R"({"TICKMSG": "9"})");
    EXPECT_EQ(read_at_least(*device, 3), "T9;");
    // Two more cycles pass so that a message the tick had failed to clear would have had the time
    // to be put back or sent again.
    EXPECT_TRUE(device->wait_for_cycle());
    EXPECT_TRUE(device->wait_for_cycle());
    EXPECT_EQ(device->read_value("TICKMSG"), "");
}

TEST(device_shim_parser, a_value_that_is_not_a_string_is_refused_on_query_and_replaced_by_a_set) {
    // Loading accepts wrong types under ordinary keys; only using such a value shows the problem.
    auto device = make_test_shim(R"({"VOL": 5, "QORCLS": [1]})");
    EXPECT_EQ(exchange(*device, "VOL?;", "!VOL?;"), "!VOL?;");
    EXPECT_EQ(exchange(*device, "QORCLS?;", "!QORCLS?;"), "!QORCLS?;");
    EXPECT_EQ(exchange(*device, "VOL-3;VOL?;", ";VOL-3;"), ";VOL-3;");
    EXPECT_TRUE(device->state_snapshot()["VOL"].is_string());
}

TEST(device_shim_parser, a_tick_that_throws_does_not_end_the_worker) {
    // The test device's tick reads "TICKMSG" as a string; a number makes it throw each cycle.
    auto device = make_test_shim(R"({"TICKMSG": 5})");
    // The answer still goes out although the tick fails in the same cycle, so a failing tick does
    // not cost the answers. Setting TICKMSG to text then cures the tick, and T7 arrives.
    EXPECT_EQ(exchange(*device, "VOL?;", "VOL-30;"), "VOL-30;");
    EXPECT_EQ(exchange(*device, "TICKMSG7;VOL?;", ";VOL-30;T7;"), ";VOL-30;T7;");
}

TEST(device_shim_parser, keys_the_defaults_lack_are_answered_like_any_other) {
    auto device = make_test_shim(R"({"EXTRA": "x1"})");
    // A key from the file becomes known to the device and can be read and set, while a key in
    // neither the file nor the defaults is refused, like XYZ above.
    EXPECT_EQ(exchange(*device, "EXTRA?;EXTRA2;EXTRA?;", "EXTRAx1;;EXTRA2;"),
              "EXTRAx1;;EXTRA2;");
}

TEST(device_shim_queues, a_short_read_leaves_the_rest_for_the_next) {
    auto device = make_test_shim();
    send(*device, "VOL?;");
    char buffer[3];
    std::string first;
    const auto deadline = std::chrono::steady_clock::now() + test::REPLY_PATIENCE;
    // One read may time out before the worker has answered, so it is repeated until some bytes
    // arrive or the patience runs out.
    while (first.empty() && std::chrono::steady_clock::now() < deadline) {
        const auto n = device->take_output(buffer, sizeof buffer, std::chrono::milliseconds(100));
        first.assign(buffer, n);
    }
    // The answer VOL-30; has seven bytes: three fill the buffer and the other four must wait for
    // the next read.
    EXPECT_EQ(first, "VOL");
    EXPECT_EQ(read_at_least(*device, 4), "-30;");
    EXPECT_EQ(device->take_output(buffer, sizeof buffer, std::chrono::milliseconds(0)), 0u);
}

TEST(device_shim_queues, a_read_of_zero_bytes_takes_nothing) {
    auto device = make_test_shim();
    send(*device, "VOL?;");
    // The answer is already queued by now, so the result 0 below comes from the zero size and not
    // from an empty queue.
    device->wait_for_cycle();
    char buffer[1];
    EXPECT_EQ(device->take_output(buffer, 0, std::chrono::milliseconds(0)), 0u);
    EXPECT_EQ(read_at_least(*device, 7), "VOL-30;");
}

TEST(device_shim_queues, reset_volatile_empties_both_queues_and_resets_the_state) {
    auto device = make_test_shim();
    EXPECT_EQ(exchange(*device, "VOL-5;", ";"), ";");
    send(*device, "VOL?;");
    // The answer must be in the output queue before the reset, or there would be nothing for it to
    // throw away.
    device->wait_for_cycle();
    device->reset_volatile();
    char buffer[16];
    EXPECT_EQ(device->take_output(buffer, sizeof buffer, std::chrono::milliseconds(0)), 0u);
    EXPECT_EQ(exchange(*device, "VOL?;", "VOL-30;"), "VOL-30;");
    EXPECT_EQ(device->resets, 1);
}

class device_shim_state : public qor::test::temp_folder_test {};

TEST_F(device_shim_state, construction_refuses_documents_it_cannot_use) {
    // Three groups: text that does not parse, JSON whose top level is no object, and one of the
    // "__" keys with a value that is not a string.
    const char* bad[] = {
        "",
        "not json",
        "{\"VOL\": ",
        "[]",
        "5",
        "\"text\"",
        R"({"__model_name": 5})",
        R"({"__friendly_name": null})",
        R"({"__serial_number": ["a"]})",
        R"({"__brand_name": {}})",
        R"({"__style": true})",
    };
    for (const char* content : bad) {
        EXPECT_ANY_THROW(make_test_shim(content)) << content;
    }
}

TEST_F(device_shim_state, null_or_empty_object_gives_the_defaults) {
    // A top-level null is treated like an empty object, in contrast to the array, number and
    // string refused above.
    for (const char* content : {"null", "{}", "  {}  "}) {
        auto device = make_test_shim(content);
        EXPECT_EQ(device->state_snapshot(), test_defaults()) << content;
        EXPECT_EQ(device->friendly_name(), "Bench");
        EXPECT_EQ(device->model_code(), "TST-1");
        EXPECT_EQ(device->serial_number(), "SN1");
    }
}

TEST_F(device_shim_state, the_file_wins_over_the_defaults) {
    auto device = make_test_shim(R"({"VOL": "-7", "__friendly_name": "Mine"})");
    EXPECT_EQ(device->friendly_name(), "Mine");
    EXPECT_EQ(device->read_value("VOL"), "-7");
    // Keys missing in the file keep their default; the two sets of values are merged, not swapped.
    EXPECT_EQ(device->read_value("QORCLS0"), "7");
}

TEST_F(device_shim_state, get_value_falls_back_to_the_defaults_then_throws) {
    auto device = make_test_shim();
    EXPECT_THROW(device->read_value("NOPE"), nlohmann::json::out_of_range);
    auto odd = make_test_shim(R"({"VOL": 5})");
    // A value of the wrong type does not fall back to the default "-30"; it hides the default and
    // throws.
    EXPECT_THROW(odd->read_value("VOL"), nlohmann::json::type_error);
}

TEST_F(device_shim_state, state_survives_a_restart_with_two_space_indentation) {
    const std::string path = (tmp / "bench_demo.json").string();
    {
        auto device = make_test_shim("{}", path);
        // Nothing calls save_file() here. The file comes from the destruction of the device at the
        // end of the scope.
        EXPECT_EQ(exchange(*device, "VOL-35;__friendly_nameNew;", ";;"), ";;");
    }
    const std::string saved = qor::test::read_file(path);
    auto expected = test_defaults();
    expected["VOL"] = "-35";
    expected["__friendly_name"] = "New";
    EXPECT_EQ(saved, expected.dump(2));
    EXPECT_EQ(nlohmann::json::parse(saved), expected);

    auto again = make_test_shim(saved, path);
    EXPECT_EQ(again->friendly_name(), "New");
    EXPECT_EQ(exchange(*again, "VOL?;", "VOL-35;"), "VOL-35;");
}

TEST_F(device_shim_state, an_unwritable_path_keeps_the_state_in_memory) {
    const std::string path = (tmp / "missing_folder" / "x_demo.json").string();
    // The parent folder does not exist and is not created by a save. Construction and saving must
    // both get by without an exception.
    auto device = make_test_shim("{}", path);
    EXPECT_EQ(exchange(*device, "VOL-1;", ";"), ";");
    device->save_file();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(device->read_value("VOL"), "-1");
}

TEST_F(device_shim_state, saving_replaces_the_file_whole_and_leaves_no_temporary) {
    const std::string path = (tmp / "keep_demo.json").string();
    qor::test::write_file(path, "{\"VOL\":\"-9\"}");
    {
        auto device = make_test_shim(qor::test::read_file(path), path);
        device->save_file();
        EXPECT_EQ(nlohmann::json::parse(qor::test::read_file(path))["VOL"], "-9");
    }
    // Listed after the device is gone, so this covers both the explicit save and the one on
    // destruction.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"keep_demo.json"});
}

// A simulator killed at random moments while it writes its state: the file is always the old
// state or the new one, and the folder never holds more than one temporary file.
TEST(device_shim_state_kill, a_save_killed_at_any_moment_leaves_old_or_new_and_at_most_one_temporary_file) {
    qor::test::scratch_folder dir;
    const std::string path = (dir / "big_demo.json").string();
    auto old_state = test_defaults();
    old_state["VOL"] = "-1";
    const std::string old_text = old_state.dump(2);
    auto new_state = test_defaults();
    // Half a mebibyte, 524288 characters, makes the write long enough for kills to land in the
    // middle of it.
    new_state["BIG"] = std::string(1 << 19, 'n');
    const std::string new_text = new_state.dump(2);

    auto save = [&] {
        // Built in the child: a worker thread of the parent does not survive the fork. The big
        // value comes with the defaults, so that the child spends its time writing, not parsing.
        auto device = std::make_unique<test_shim>(path, std::istringstream("{}"), new_state);
        device->save_file();
        return true;
    };
    qor::test::write_file(path, old_text);
    // An undisturbed run gives the time scale for the kills, and the check after it proves that a
    // completed save yields the new text.
    const auto whole = qor::test::time_child(save);
    ASSERT_EQ(qor::test::read_file(path), new_text);

    std::mt19937 rng(5);
    // The delay reaches a fifth beyond the measured time: a run of 1000 gives 0 to 1200, so some
    // kills can also come after the save has finished.
    std::uniform_int_distribution<long long> delay(0, whole.count() + whole.count() / 5);
    int old_seen = 0;
    for (int round = 0; round < 30; ++round) {
        // Each round starts again from the old text, since a completed save in the round before
        // would have left the new one.
        qor::test::write_file(path, old_text);
        qor::test::run_child(save, std::chrono::microseconds(delay(rng)));
        const std::string now = qor::test::read_file(path);
        ASSERT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
        old_seen += now == old_text ? 1 : 0;
        // The folder is not cleared between rounds, so temporary files left behind by earlier
        // kills must not add up.
        ASSERT_LE(qor::test::stray_files(dir.path(), {"big_demo.json"}).size(), 1u) << "round " << round;
    }
    // If no round had kept the old text, every kill would have come too late to prove anything.
    EXPECT_GT(old_seen, 0);
}

// Two simulators of the same device (two demo sessions) saving at once: whoever reads the
// state file meanwhile finds one whole state or the other, never a mix of the two.
TEST(device_shim_state_kill, two_processes_saving_the_same_state_file_never_mix_their_texts) {
    qor::test::scratch_folder dir;
    const std::string path = (dir / "shared_demo.json").string();
    nlohmann::json states[2];
    std::string texts[2];
    for (int i = 0; i < 2; ++i) {
        states[i] = test_defaults();
        // The texts differ in letter and in length, 524288 times "a" against 1048576 times "b", so
        // a mixture would match neither of them.
        states[i]["BIG"] = std::string(static_cast<std::size_t>(1 + i) << 19, i == 0 ? 'a' : 'b');
        texts[i] = states[i].dump(2);
    }
    // Gives the reader a whole state to find before either child has saved for the first time.
    qor::test::write_file(path, texts[0]);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        // The child builds its device after the fork, because a worker thread would not survive
        // it. It leaves through _exit, which skips destructors and the test framework's own
        // ending, so both remain the parent's business.
        if (children[i] == 0) {
            auto device = std::make_unique<test_shim>(path, std::istringstream("{}"), states[i]);
            for (int round = 0; round < 20; ++round) device->save_file();
            ::_exit(0);
        }
    }
    int reads = 0;
    for (bool running = true; running;) {
        const std::string now = qor::test::read_file(path);
        ASSERT_TRUE(now == texts[0] || now == texts[1]) << "read " << reads << ": " << now.size() << " bytes";
        ++reads;
        running = false;
        // waitpid with WNOHANG gives 0 while the child runs. For an ended child it gives the
        // process id once and -1 afterwards, and neither counts as running.
        for (pid_t child : children) running = running || ::waitpid(child, nullptr, WNOHANG) == 0;
    }
    for (pid_t child : children) ::waitpid(child, nullptr, 0);
    const std::string last = qor::test::read_file(path);
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    // Both children finished their saves undisturbed, so unlike in the kill test not even one
    // temporary file may be left.
    EXPECT_TRUE(qor::test::stray_files(dir.path(), {"shared_demo.json"}).empty());
}

// An empty path means a device that lives in memory only; the other tests rely on this to leave no
// files behind.
TEST_F(device_shim_state, an_empty_path_saves_nothing) {
    auto device = make_test_shim("{}", "");
    device->save_file();
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

}  // namespace
}  // namespace qor::device_shim
