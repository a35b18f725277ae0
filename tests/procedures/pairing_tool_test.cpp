/*
 * Tests the pairing tool from reading a speaker's set-up to writing a changed one, with its
 * reconnects, retries, refusals and identification tone. The procedure sends text commands through
 * a scripted connection, and a small speaker model answers them from state that the set commands
 * change, so a later read shows what was written. Callbacks append words to a journal, and the
 * tests wait on those. customize has to deliver its rows first: the tests edit the bindings in
 * them, and the other operations work from that set-up.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <stdexcept>

#include "procedures/pairing_tool_proc.h"
#include "support/fakes/fake_clock.h"
#include "support/log_capture.h"
#include "support/fakes/scripted_connection.h"
#include "support/fakes/scripted_pairing_manager.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/tool_test_profile.h"
#include "support/tool_test_support.h"

namespace qor {
namespace {

// Initialised before the tests run, so the capture is in place when the first of them logs
// something.
static const bool capture = test::install_log_capture();

using qor::test::without_terminator;

// A speaker that answers the three queries from its state and takes the set-only changes.
struct speaker_state {
    std::string paired = "1";
    std::string side = "L";
    // Stored with leading blanks, as the device pads it; the tool has to strip them, since the
    // tests expect plain "Kitchen".
    std::string name = "      Kitchen";
    bool refuse_unpair = true;
    std::string tone = "0";

    // The queries must be matched before the prefix tests. "IDF?" would otherwise store "?" as the
    // name, and "lTSS?" would store "?" as the tone, since it too has five characters with TSS in
    // the middle. The side and name commands change the state and fall through to the empty
    // answer.
    std::vector<std::string> answer(const std::string& r) {
        if (r == "BTPAIR?") return {"BTPAIR" + paired + ";"};
        if (r == "CHAN?") return {"CHAN" + side + ";"};
        if (r == "IDF?") return {"IDF" + name + ";"};
        if (r == "CHANL" || r == "CHANR") side = r.substr(4);
        if (r.rfind("IDF", 0) == 0) name = r.substr(3);
        if (r == "BTRST") return {refuse_unpair ? "!BTRST;" : "BTRST;"};
        if (r == "lTSS?" || r == "rTSS?") return {r.substr(0, 4) + tone + ";"};
        if (r.size() == 5 && r.substr(1, 3) == "TSS") {
            // "lTSS1" stores "1" and is echoed as "lTSS1;", so the query that follows reports the
            // new state.
            tone = r.substr(4);
            return {r + ";"};
        }
        return {};
    }
};

// Joins the speaker model, the connection and the journal. Each build() makes a new holder, while
// the speaker's state carries on within a test.
class pairing_tool_test : public ::testing::Test {
protected:
    pairing_tool_test() : profile(nullptr, std::make_unique<test::scripted_pairing_manager>(), Brand::HOLMUND, "PAIR", "Pair") {
        test::clear_captured_log();
        clock = std::make_shared<test::fake_clock>();
        connection = std::make_shared<test::scripted_connection>(clock);
        connection->on_send = [this](std::string_view r) { return speaker.answer(without_terminator(r)); };
    }

    std::unique_ptr<pairing_tool_proc> build(const target_profile* p) {
        holder = test::make_holder(&dispatcher, p, connection, clock);
        pairing_tool_timing timing;
        // Replaces the real pauses with nothing, so the tests do not wait out the tool's timing.
        timing.sleep = [](std::chrono::milliseconds) {};
        return pairing_tool_proc::build_pairing_tool_proc(
            holder, [this](pairing_tool_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); }, timing);
    }

    // Stores the rows before it adds the event, so a test that has seen the event can rely on the
    // rows being there.
    pairing_tool_proc::rooms_callback keep_rooms(const char* what) {
        return [this, what](std::vector<te_speaker_room> r) {
            {
                std::lock_guard<std::mutex> lock(rooms_mutex);
                rooms = std::move(r);
            }
            events.add(what);
        };
    }

    // The row's binding of that kind at that place.
    template <class B>
    B& setting(std::size_t i) {
        // A wrong place or a binding of another kind throws here, which fails the test instead of
        // reading the wrong setting.
        return dynamic_cast<B&>(*rooms.at(0).settings.at(i));
    }

    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (auto& s : connection->sent) out.push_back(without_terminator(s));
        return out;
    }

    // Ends a task that waits after error 1 and waits until it is idle again.
    void let_it_end(pairing_tool_proc& p) {
        // Counted before resume, so whatever the ending task or the new call reports counts as
        // progress. The tone call is repeated because it is only taken once the earlier task has
        // ended.
        const auto before = events.size();
        p.resume();
        ASSERT_TRUE(test::eventually([&] {
            p.play_id_tone([this] { events.add("tone"); });
            return events.size() > before;
        }));
    }

    test::tool_test_profile profile;
    test::test_dispatcher dispatcher;
    test::tool_journal events;
    speaker_state speaker;
    std::shared_ptr<test::fake_clock> clock;
    std::shared_ptr<test::scripted_connection> connection;
    std::shared_ptr<connection_holder> holder;
    std::mutex rooms_mutex;
    std::vector<te_speaker_room> rooms;
};

TEST_F(pairing_tool_test, customize_reads_the_set_up_into_one_row) {
    auto p = build(&profile);
    p->customize(keep_rooms("rooms"));
    ASSERT_TRUE(events.wait_for("rooms"));
    dispatcher.drain();
    EXPECT_EQ(sent(), (std::vector<std::string>{"BTPAIR?", "CHAN?", "IDF?"}));
    ASSERT_EQ(rooms.size(), 1u);
    ASSERT_EQ(rooms[0].settings.size(), 3u);
    auto& name = setting<basic_text_type_erased_binding>(0);
    EXPECT_EQ(name.name.get(), "Name");
    EXPECT_EQ(name.value.get(), "Kitchen");
    EXPECT_EQ(name.allowed_length.maximum, 14u);
    auto& type = setting<basic_ranged_type_erased_binding<unsigned long>>(1);
    EXPECT_EQ(type.choices.get(), (std::vector<unsigned long>{0, 1}));
    EXPECT_EQ(type.labels.get(), (std::vector<std::string>{"Left", "Right"}));
    auto& paired = setting<basic_bool_type_erased_binding>(2);
    EXPECT_TRUE(paired.value.get());
    // The paired state is shown, but the user cannot change it through this row.
    EXPECT_FALSE(paired.enabled.get());
    EXPECT_EQ(rooms[0].title->get(), "<NOTR>Kitchen");
    EXPECT_EQ(rooms[0].speakers->get(), std::vector<Speaker_ID>{Speaker_ID::FRONT_LEFT});

    // Choosing the other type marks its speakers at once, without a command.
    const auto before = connection->sent.size();
    // Index 1 is "Right". The speaker mark follows locally; the command goes out only with
    // set_name_and_type.
    type.index.set(1);
    EXPECT_EQ(rooms[0].speakers->get(), std::vector<Speaker_ID>{Speaker_ID::FRONT_RIGHT});
    EXPECT_EQ(connection->sent.size(), before);

    // The title follows the name and back; a title without the prefix keeps all its characters.
    name.value.set("Hall");
    EXPECT_EQ(rooms[0].title->get(), "<NOTR>Hall");
    // Writing the title strips the six characters of "<NOTR>" and passes "Den" on to the name,
    // which in turn puts the prefix back into the title.
    rooms[0].title->set("<NOTR>Den");
    EXPECT_EQ(name.value.get(), "Den");
    EXPECT_EQ(rooms[0].title->get(), "<NOTR>Den");
    // "Bed" is shorter than the prefix, so cutting six characters blindly would lose the whole
    // name.
    rooms[0].title->set("Bed");
    EXPECT_EQ(name.value.get(), "Bed");
    EXPECT_EQ(rooms[0].title->get(), "<NOTR>Bed");
}

TEST_F(pairing_tool_test, set_name_and_type_runs_the_steps_with_their_reconnects_and_reports_the_new_rows) {
    auto p = build(&profile);
    p->customize(keep_rooms("rooms"));
    ASSERT_TRUE(events.wait_for("rooms"));
    dispatcher.drain();
    setting<basic_text_type_erased_binding>(0).value.set("Lounge");
    setting<basic_ranged_type_erased_binding<unsigned long>>(1).index.set(1);
    // Drops the three queries of customize, so the list checked below holds only this operation's
    // commands.
    connection->sent.clear();
    p->set_name_and_type(keep_rooms("new rooms"));
    ASSERT_TRUE(events.wait_for("new rooms"));
    dispatcher.drain();
    // The unpair step is refused: it may fail, so no error is raised.
    EXPECT_EQ(events.get(), (std::vector<std::string>{"rooms", "new rooms"}));
    // Side, name and unpair are followed by the same three queries as customize, which supply the
    // new rows. The name is padded on the left to 14 characters: eight blanks and the six of
    // "Lounge".
    EXPECT_EQ(sent(), (std::vector<std::string>{"CHANR", "IDF        Lounge", "BTRST", "BTPAIR?", "CHAN?", "IDF?"}));
    // Three steps, three reconnects; the refused unpair step does not shorten the sequence.
    EXPECT_EQ(connection->reconnects, 3);
    EXPECT_EQ(setting<basic_text_type_erased_binding>(0).value.get(), "Lounge");
    EXPECT_EQ(setting<basic_ranged_type_erased_binding<unsigned long>>(1).value.get(), 1u);
    EXPECT_EQ(rooms[0].speakers->get(), std::vector<Speaker_ID>{Speaker_ID::FRONT_RIGHT});
    EXPECT_TRUE(test::log_contains("set_name_and_type completed"));
}

TEST_F(pairing_tool_test, a_failing_reconnect_after_a_step_is_error_0_and_is_tried_again) {
    auto p = build(&profile);
    p->customize(keep_rooms("rooms"));
    ASSERT_TRUE(events.wait_for("rooms"));
    dispatcher.drain();
    connection->fail_reconnect = true;
    p->set_name_and_type(keep_rooms("new rooms"));
    ASSERT_TRUE(events.wait_for("error 0"));
    EXPECT_TRUE(test::log_contains("Error in set_name_and_type (reconnect failed)"));
    // Cleared before resume, because resume tries the reconnect again.
    connection->fail_reconnect = false;
    p->resume();
    ASSERT_TRUE(events.wait_for("new rooms"));
}

TEST_F(pairing_tool_test, names_that_could_inject_a_command_are_refused_before_any_step_is_built) {
    for (const char* bad : {"Den;BTRST", "Den?", "Den!", "Den\r", "Den\n"}) {
        SCOPED_TRACE(bad);
        // The journal keeps old events, so without this the wait for "rooms" would be met at once
        // by the previous name's run.
        events.events.clear();
        auto p = build(&profile);
        p->customize(keep_rooms("rooms"));
        ASSERT_TRUE(events.wait_for("rooms"));
        dispatcher.drain();
        setting<basic_text_type_erased_binding>(0).value.set(bad);
        connection->sent.clear();
        p->set_name_and_type(keep_rooms("new rooms"));
        ASSERT_TRUE(events.wait_for("error 1"));
        // Not even the side command, which would come first, has gone out: the name is checked
        // before the sequence starts.
        EXPECT_TRUE(connection->sent.empty());
        EXPECT_TRUE(p->cancel());
        ASSERT_TRUE(events.wait_for("canceled"));
    }
}

// A failure nobody foresaw (the connection throws something that is no transport error) in any
// of the three operations is error 1 while the task still runs, so the screen's cancel ends it.
TEST_F(pairing_tool_test, an_unforeseen_failure_is_error_1_and_the_cancel_reaches_the_task) {
    struct row {
        const char* what;
        std::function<void(pairing_tool_proc&)> run;
    };
    const std::vector<row> rows = {
        {"customize", [this](pairing_tool_proc& p) { p.customize(keep_rooms("rooms again")); }},
        {"play_id_tone", [this](pairing_tool_proc& p) { p.play_id_tone([this] { events.add("tone"); }); }},
        {"set_name_and_type", [this](pairing_tool_proc& p) { p.set_name_and_type(keep_rooms("rooms again")); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        events.events.clear();
        // The previous row left a hook that throws, so the answering speaker is put back before
        // customize runs again.
        connection->on_send = [this](std::string_view request) { return speaker.answer(without_terminator(request)); };
        auto p = build(&profile);
        p->customize(keep_rooms("rooms"));
        ASSERT_TRUE(events.wait_for("rooms"));
        connection->on_send = [](std::string_view) -> std::vector<std::string> {
            throw std::runtime_error("driver fault");
        };
        // The customize task may still be ending: the operation is taken once it is idle.
        ASSERT_TRUE(test::eventually([&] {
            r.run(*p);
            // "rooms" is the first event, so a second one means that the operation was taken and
            // has reported.
            return events.size() > 1;
        }));
        ASSERT_TRUE(events.wait_for("error 1"));
        EXPECT_TRUE(test::log_contains("driver fault"));
        EXPECT_TRUE(p->cancel());
        ASSERT_TRUE(events.wait_for("canceled"));
        p.reset();
        dispatcher.drain();
        // Checked after the procedure is gone and the queue is empty, so the list is final. The
        // repeated calls above must have added just one error.
        EXPECT_EQ(events.get(), (std::vector<std::string>{"rooms", "error 1", "canceled"}));
    }
}

TEST_F(pairing_tool_test, operations_before_customize_report_error_1) {
    auto p = build(&profile);
    p->set_name_and_type(keep_rooms("new rooms"));
    ASSERT_TRUE(events.wait_for("error 1"));
    EXPECT_TRUE(test::log_contains("set_name_and_type needs the set-up that customize reads first"));
    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    p->play_id_tone([this] { events.add("tone"); });
    // Waits by count, since "error 1" is already in the journal: the first error, its cancellation
    // and this error make three.
    ASSERT_TRUE(events.wait_for(3));
    EXPECT_EQ(events.get().back(), "error 1");
    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for(4));
    EXPECT_TRUE(connection->sent.empty());
}

TEST_F(pairing_tool_test, a_profile_without_a_pairing_manager_gets_error_1_and_nothing_is_sent) {
    test::tool_test_profile bare(Brand::HOLMUND, "SUB", "Sub");
    auto p = build(&bare);
    p->customize(keep_rooms("rooms"));
    ASSERT_TRUE(events.wait_for("error 1"));
    EXPECT_TRUE(test::log_contains("no manager from target device"));
    // After the error the customize task is still waiting, so it has to be ended before another
    // operation is taken.
    let_it_end(*p);
    ASSERT_TRUE(events.wait_for(2));
    EXPECT_TRUE(test::log_contains("Product does not support pairing"));
    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    EXPECT_TRUE(connection->sent.empty());
}

TEST_F(pairing_tool_test, the_identification_tone_plays_on_the_speakers_side) {
    auto p = build(&profile);
    p->customize(keep_rooms("rooms"));
    ASSERT_TRUE(events.wait_for("rooms"));
    connection->sent.clear();
    p->play_id_tone([this] { events.add("tone"); });
    ASSERT_TRUE(events.wait_for("tone"));
    // The speaker's side is L, hence the "l" in front. The tone is switched on and queried, then
    // switched off and queried, before the callback reports completion.
    EXPECT_EQ(sent(), (std::vector<std::string>{"lTSS1", "lTSS?", "lTSS0", "lTSS?"}));
}

}  // namespace
}  // namespace qor
