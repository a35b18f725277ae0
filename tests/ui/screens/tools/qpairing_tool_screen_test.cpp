// The pairing tool over a scripted procedure: the speakers' cards and when their rooms are drawn,
// the tone, the applied changes and their summary, the error prompts and leaving while a task runs.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <deque>
#include <string>
#include <vector>

#include "pairing_rooms.h"
#include "screens/tools/tool_screen_fixture.h"
#include "ui/screens/tools/qpairing_tool_screen.h"
#include "ui/shell/qpairing_tool_controller.h"
#include "ui/widgets/qpi_textbox.h"

namespace {

using qor3_qml_cpp::qpairing_tool_screen;
using PT = qor3_qml_cpp::PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE;
using qor::test::paired_speaker;

// The values the rows edit, as the procedure holds them; made before the back-end and kept
// until it has gone.
struct speaker_values {
    // The rows made by `rooms()` edit these entries, so a name typed into a card is still there
    // when the rooms are built again. A type of 0 is shown as the left speaker and 1 as the right.
    std::deque<paired_speaker> values{{"Den Left", 0, true}, {"Den Right", 1, true}};
};

// A row of the real kind without its own text form, and a label without a value: the kinds the
// pairing procedure does not use today.
struct plain_real_binding : qor::type_erased_binding, qor::type_erased_binding_header {
    // The property is built on the caller's pointer, so the double must outlive the binding.
    // Unlike the gain row in the summary test it brings no text function, which leaves the
    // number's form to the summary.
    explicit plain_real_binding(double* v) : type_erased_binding_header("<NOTR>Level", true), value(v), range({0, 10, 1}) {}
    // The binding picks the handler's method for its own kind, so the code that walks the rows
    // needs no casts.
    void accept(qor::type_erased_bind_handler& h) override { h.handle_real(name, enabled, value, range); }
    qor::basic_property<double> value;
    qor::stored_basic_property<qor::value_descriptor_t<double>> range;
};
struct static_text_binding : qor::type_erased_binding, qor::type_erased_binding_header {
    explicit static_text_binding(std::string label) : type_erased_binding_header(std::move(label), true) {}
    // Only the label and the enabled flag are passed on, as there is no value to read or edit.
    void accept(qor::type_erased_bind_handler& h) override { h.handle_static_text(name, enabled); }
};

// The order of the bases matters: C++ constructs `speaker_values` before the screen fixture and
// destroys it after, so rows still held by the back-end never refer to values that are gone.
class pairing_tool_screen : protected speaker_values, public qor::test::tool_screen_test {
protected:
    qpairing_tool_screen& screen() { return *back().get_pairing_tool_controller()->get_pairing_tool_screen(); }

    // Each call builds a fresh set over the same values, as the procedure does when it reports
    // again. `n` must not exceed the two entries, because the index is not checked.
    std::vector<qor::te_speaker_room> rooms(std::size_t n = 2) {
        std::vector<qor::te_speaker_room> r;
        for (std::size_t i = 0; i < n; ++i) r.push_back(qor::test::pairing_room(values[i]));
        return r;
    }

    // Stops while the set-up is still running: `customize` has been asked for, but no rooms have
    // come, so the screen is busy. Both buttons already count as enabled at this point. Tests that
    // need cards call `receive()` next.
    void enter() {
        connect_device();
        back().set_current_pairing_tool_state(PT::PAIRING_TOOL);
        ASSERT_EQ(back().get_current_screen(), &screen());
        EXPECT_TRUE(screen().get_busy());
        EXPECT_EQ(screen().get_status_message(), "Initializing");
        EXPECT_EQ(pairing.calls, std::vector<std::string>{"customize"});
        EXPECT_TRUE(screen().get_play_tone_button()->get_enabled());
        EXPECT_TRUE(screen().get_apply_changes_button()->get_enabled());
    }
    // Delivers the first `n` speakers and ends the set-up. The spy lives only inside this helper
    // and shows that a whole set of cards is announced with one signal, not one per card.
    void receive(std::size_t n = 2) {
        QSignalSpy shown(&screen(), &qpairing_tool_screen::settings_changed);
        pairing.rooms(rooms(n));
        settle();
        EXPECT_EQ(shown.count(), 1);
        EXPECT_EQ(screen().get_status_message(), "Select the personality");
        EXPECT_FALSE(screen().get_busy());
    }
    qor3_qml_cpp::qsettings_room_3d* card(int i) { return screen().get_settings_cards()->at(static_cast<std::size_t>(i)); }
    void rooms_ready() {
        for (int i = 0; i < screen().get_settings_cards()->count(); ++i) card(i)->get_room()->setup(true);
    }
};

TEST_F(pairing_tool_screen, one_card_per_speaker_whose_rooms_are_drawn_once_every_view_is_ready) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(receive());
    ASSERT_EQ(screen().get_settings_cards()->count(), 2);
    EXPECT_EQ(card(0)->get_title(), "Den Left");
    EXPECT_EQ(card(1)->get_title(), "Den Right");
    // The cards exist but no view has reported ready, so drawing the speakers is put off.
    EXPECT_TRUE(screen().refresh_pending());

    // `setup(true)` plays the part of a view that has become ready. The first card has to stay
    // empty even though its own view is ready, because drawing waits for the whole set.
    card(0)->get_room()->setup(true);
    EXPECT_TRUE(card(0)->get_room()->get_speakers().isEmpty()) << "one view is not ready yet";
    EXPECT_TRUE(screen().refresh_pending());
    card(1)->get_room()->setup(true);
    EXPECT_FALSE(screen().refresh_pending());
    // The last view to become ready triggers the drawing of both rooms. Type 0 gives the front
    // left speaker and type 1 the front right.
    EXPECT_EQ(card(0)->get_room()->get_speakers(), QVariantList{static_cast<int>(qor::Speaker_ID::FRONT_LEFT)});
    EXPECT_EQ(card(1)->get_room()->get_speakers(), QVariantList{static_cast<int>(qor::Speaker_ID::FRONT_RIGHT)});

    // Only once per set of cards.
    card(0)->get_room()->set_speakers({});
    // The list was emptied by hand and the view now goes away and comes back. A second drawing
    // would put the front left speaker in again, so an empty list shows that the refresh was used
    // up.
    card(0)->get_room()->setup(false);
    card(0)->get_room()->setup(true);
    EXPECT_TRUE(card(0)->get_room()->get_speakers().isEmpty());
}

TEST_F(pairing_tool_screen, the_tone_plays_with_its_button_loading_and_ends_with_tone_complete) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(receive());
    screen().get_play_tone_button()->invoke_action();
    EXPECT_EQ(pairing.calls.back(), "play_id_tone");
    EXPECT_EQ(screen().get_status_message(), "Playing ID Tone");
    // Loading marks the button whose task runs, while the other button is just disabled.
    EXPECT_TRUE(screen().get_play_tone_button()->get_loading());
    EXPECT_FALSE(screen().get_apply_changes_button()->get_enabled());
    EXPECT_TRUE(screen().task_running());
    // A second task asked for meanwhile would never report back: it is not asked.
    screen().apply_changes();
    screen().play_tone();
    // The two calls are `customize` and `play_id_tone`. Both direct requests above skipped the
    // buttons, so the refusal comes from the screen itself and not from a disabled button.
    EXPECT_EQ(pairing.calls.size(), 2u);

    pairing.tone_done();
    settle();
    EXPECT_EQ(screen().get_status_message(), "tone complete");
    EXPECT_FALSE(screen().get_busy());
    EXPECT_FALSE(screen().get_play_tone_button()->get_loading());
    EXPECT_TRUE(screen().get_apply_changes_button()->get_enabled());
}

TEST_F(pairing_tool_screen, applied_changes_are_summarised_and_continue_goes_to_launch) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(receive(1));
    // The name is the first row of a card. The cast gives null for another kind of row, which the
    // next line turns into a failure instead of a crash.
    auto* name = qobject_cast<qor3_qml_cpp::QPITextbox*>(card(0)->get_settings()->at(0));
    ASSERT_NE(name, nullptr);
    name->set_value("Kitchen");
    // The title follows the edit at once, before anything has been applied.
    EXPECT_EQ(card(0)->get_title(), "Kitchen");

    screen().get_apply_changes_button()->invoke_action();
    EXPECT_EQ(pairing.calls.back(), "set_name_and_type");
    EXPECT_TRUE(screen().get_busy());
    EXPECT_TRUE(screen().get_apply_changes_button()->get_loading());
    EXPECT_FALSE(screen().get_play_tone_button()->get_enabled());
    EXPECT_EQ(screen().get_status_message(), "Configuring personality");

    // Changes the value behind the screen's back, from left (0) to right (1). The summary can say
    // "Type: Right" only if it is read from the rooms that come back, not from the old cards.
    values[0].type = 1;
    // The same callback that ended the set-up also ends an apply. The screen tells them apart by
    // the running task: this time it reports the changes as complete and asks how to go on.
    pairing.rooms(rooms(1));
    settle();
    EXPECT_EQ(screen().get_status_message(), "changes complete");
    EXPECT_FALSE(screen().get_busy());
    EXPECT_FALSE(screen().get_apply_changes_button()->get_loading());
    EXPECT_TRUE(screen().get_play_tone_button()->get_enabled());
    EXPECT_EQ(card(0)->get_title(), "Kitchen") << "the refreshed speakers are shown";
    EXPECT_EQ(prompt().get_title(), "Changes Complete");
    // The summary lines are joined with CR LF, and a blank line sets the instruction apart from
    // them.
    EXPECT_EQ(prompt().get_message(),
              "Name: Kitchen\r\nType: Right\r\nPaired\r\n\r\nPress continue to go to the launch screen or cancel to "
              "make additional changes.");
    EXPECT_EQ(prompt_buttons(), (QStringList{"Continue", "Cancel"}));

    ASSERT_TRUE(answer("Cancel"));
    EXPECT_FALSE(prompt().get_active());
    EXPECT_EQ(back().get_current_state(), APP_STATE::PAIRING_TOOL);
    EXPECT_EQ(screen().get_settings_cards()->count(), 1);
    // Still just `customize` and `set_name_and_type`: closing the prompt starts no task.
    EXPECT_EQ(pairing.calls.size(), 2u) << "Cancel changes nothing else";

    // A second round brings the prompt back, so that the other answer can be tried.
    screen().apply_changes();
    pairing.rooms(rooms(1));
    settle();
    ASSERT_TRUE(answer("Continue"));
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    // Continue leaves the tool, which releases the procedure and empties the cards.
    EXPECT_EQ(pairing.destroyed, 1);
    EXPECT_EQ(screen().get_settings_cards()->count(), 0);
}

// The summary is a static function of the rooms, so the test needs no connected device and does
// not enter the screen. The rows are pushed in the order in which the expected lines are listed.
TEST_F(pairing_tool_screen, the_summary_has_one_line_per_binding_kind) {
    bool off = false;
    double level = 2.5;
    double gain = 4;
    qor::te_speaker_room room;
    std::string name = "Den";
    unsigned long side = 1;
    room.settings.push_back(
        std::make_unique<qor::basic_text_type_erased_binding>("Name", &name, qor::value_descriptor_t<unsigned long>{0, 9, 1}));
    // A switch that is on gives its label alone; the next one is off and gets "Not " in front, so
    // `Enabled` reads "Not Enabled".
    room.settings.push_back(std::make_unique<qor::basic_bool_type_erased_binding>("Paired", &values[0].paired));
    room.settings.push_back(std::make_unique<qor::basic_bool_type_erased_binding>("Enabled", &off));
    // The text is looked up through the value: `side` is 1, the second entry of the values, so the
    // second name, "Right", is shown.
    room.settings.push_back(std::make_unique<qor::basic_ranged_type_erased_binding<unsigned long>>(
        "Type", &side, std::vector<unsigned long>{0, 1}, std::vector<std::string>{"Left", "Right"}));
    // This row has its own text function, which turns 4 into "4 dB". The `<NOTR>` mark in front of
    // the label must not reach the user.
    room.settings.push_back(std::make_unique<qor::basic_real_t_type_erased_binding>(
        "<NOTR>Gain", &gain, qor::value_descriptor_t<double>{0, 10, 1}, [](double v) { return std::to_string(int(v)) + " dB"; }));
    // Without a text function the number itself is written, so 2.5 gives "Level: 2.5".
    room.settings.push_back(std::make_unique<plain_real_binding>(&level));
    room.settings.push_back(std::make_unique<static_text_binding>("Measure"));
    std::vector<qor::te_speaker_room> speakers;
    // The room owns its rows through unique pointers, so it is moved into the list.
    speakers.push_back(std::move(room));

    EXPECT_EQ(qpairing_tool_screen::summary_lines(speakers),
              (QStringList{"Name: Den", "Paired", "Not Enabled", "Type: Right", "Gain: 4 dB", "Level: 2.5", "Measure"}));
}

TEST_F(pairing_tool_screen, error_0_can_be_retried_every_other_error_only_cancelled) {
    ASSERT_NO_FATAL_FAILURE(enter());
    struct row {
        int err;
        QString title;
        QStringList buttons;
    };
    // The first prompt is left unanswered on purpose: the second error must replace its title and
    // buttons, not wait behind it.
    for (const row& r : {row{0, "Device connection lost.", {"Retry", "Cancel"}}, row{1, "Update Failed.", {"Cancel"}}}) {
        SCOPED_TRACE(r.err);
        pairing.on_error(static_cast<qor::pairing_tool_proc::err_t>(r.err));
        settle();
        EXPECT_EQ(prompt().get_title(), r.title);
        EXPECT_EQ(prompt().get_message(), "Please power cycle the audio device and try again");
        EXPECT_EQ(prompt_buttons(), r.buttons);
    }
    // An error that can be retried: Retry resumes the procedure where a new start would call
    // `customize` again.
    pairing.on_error(qor::pairing_tool_proc::step_failed);
    settle();
    ASSERT_TRUE(answer("Retry"));
    EXPECT_EQ(pairing.calls.back(), "resume");

    // Cancel stops the task but does not leave the tool, in contrast to Continue after applied
    // changes.
    pairing.on_error(qor::pairing_tool_proc::operation_failed);
    settle();
    ASSERT_TRUE(answer("Cancel"));
    EXPECT_EQ(pairing.calls.back(), "cancel");
    EXPECT_EQ(screen().get_status_message(), "Canceled");
    EXPECT_FALSE(screen().get_busy());
    EXPECT_EQ(back().get_current_state(), APP_STATE::PAIRING_TOOL) << "the screen stays";
}

TEST_F(pairing_tool_screen, leaving_while_a_tone_plays_moves_once_the_task_has_ended) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(receive());
    screen().play_tone();
    // The cancel is taken; the task's end is posted, and only its arrival lets the switch happen.
    back().set_current_state(APP_STATE::LAUNCH, nullptr);
    EXPECT_EQ(pairing.calls.back(), "cancel");
    // Checked before `settle()`: the cancel has been asked for, but the task has not reported its
    // end, so the mode must not have changed yet.
    EXPECT_EQ(back().get_current_state(), APP_STATE::PAIRING_TOOL);
    EXPECT_TRUE(screen().get_busy());
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(screen().get_status_message(), "Canceled");
    // The procedure is released once, after its end has arrived.
    EXPECT_EQ(pairing.destroyed, 1);
}

TEST_F(pairing_tool_screen, leaving_while_no_task_runs_proceeds_at_once) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(receive());
    QSignalSpy shown(&screen(), &qpairing_tool_screen::settings_changed);
    // There is no `settle()` after this call: with no task to wait for, the switch has to be
    // complete when it returns.
    back().set_current_state(APP_STATE::LAUNCH, nullptr);
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(pairing.destroyed, 1);
    // Emptying the cards is announced with one signal, like filling them.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(screen().get_settings_cards()->count(), 0);
    // No view became ready in this test, so the refresh was still pending. Leaving must drop it
    // together with the cards it was meant for.
    EXPECT_FALSE(screen().refresh_pending());
}

TEST_F(pairing_tool_screen, help_tells_what_the_tool_does) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // Help may be opened while the set-up is still running, as no rooms have been received here.
    screen().show_help();
    EXPECT_EQ(prompt().get_title(), "Pairing Tool Help");
    EXPECT_EQ(prompt().get_message(),
              "The 'Pairing Tool' tool allows you to manually assign the Left/Right state of your device.");
}

}  // namespace
