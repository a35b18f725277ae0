// The measurement step over a procedure the test plays by hand, inside a real back-end with a
// document planned for two speakers at three positions: the prompts and pauses of a run, the
// error codes' texts and prompts and the decisions they hand back, leaving the step part-way or
// complete, Abort, and the chart's top.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "fake_full_measurement.h"
#include "file_management/file.h"
#include "support/gui_wait.h"
#include "support/windows/prompt_answers.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "support/profiles/calculated_document.h"
#include "support/rooms/pipeline_room.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace {

using qor3_qml_cpp::back_end;
using qor3_qml_cpp::qmeasurement_screen;
using qor3_qml_cpp::screen_state;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using proc = qor::full_measurement_proc;
using qor::basic_speaker;
using qor::region_of_room;
using qor::test::pump_until;

// The calculator arguments used to build the planned document need a logger.
qor::mini_pals::logging::LocalLogger LOG_MEASURE_TEST("QMEASUREMENT_SCREEN_TEST");

qor::speaker_profile const* const profile1 = &qor::basic_speaker_profile::profile1;

qor::measurement_position const* position(std::size_t n) {
    // Positions count from 1 and the list from 0, so position(3) is element 2. Zero is not a valid
    // argument.
    return qor::basic_measurement_position::positions().at(n - 1);
}

void settle() {
    // Callbacks and button presses can leave events queued on the GUI thread, and handling one can
    // post another, so several short rounds are run. It waits for no condition; longer work such
    // as a countdown needs pump_until.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The test takes the procedure's part: it calls the callbacks that the screen handed over, lets
// the queued events run, then checks the screen, the document and the script's counters. The
// counters show what the screen asked of the procedure in return. A test therefore has to enter
// the step before it plays a prompt, a result or an error, since the callbacks come from that run.
class measurement_screen_test : public qor::test::back_end_test {
protected:
    void SetUp() override {
        qor::test::install_room_family_for_back_ends();
        auto options = qor::test::loopback_back_end_options();
        // Has to be set before the options are moved into the back-end, which builds its
        // procedures from them.
        options.procedures.full_measurement = qor::test::fake_full_measurement(script);
        b = std::make_unique<back_end>(std::move(options));
        // Neither this pointer nor the prompt is owned here; both go with the back-end.
        screen = b->get_run_qor_controller()->get_measurement_screen();
        prompt = b->get_prompt();
        // Planning uses the back-end's tp(), so the document is made last.
        b->get_file() = planned_document();
    }
    // Destroying the back-end here also ends a run that a test left open, while the script still
    // exists to record it. A test may have reset it already, which does no harm.
    void TearDown() override { b.reset(); }

    // The front left speaker and the subwoofer of the 5.1 layout, at three positions.
    qor::file planned_document() {
        std::vector<qor::test::placed_speaker> layout;
        for (auto& placed : qor::test::layout_5_1()) {
            if (placed.spkr == basic_speaker::left() || placed.spkr == basic_speaker::subwoofer()) {
                layout.push_back(placed);
            }
        }
        auto context = qor::test::room_context(layout, 3);
        qor::file doc;
        // Has to come first: the arguments of the next call dereference the capabilities and the
        // context that this one stores. It takes a clone because the original is moved in
        // afterwards.
        doc.accept_initial_measurement_context(context->clone(), qor::test::room_family_model);
        doc.accept_and_update_measurement_context(
            {*b->tp(), LOG_MEASURE_TEST, *doc.capabilities, *doc.measurement_metadata.get_measurement_context()},
            std::move(context));
        // The step measures the document's current profile; a test that needs another one changes
        // it before entering.
        doc.current_profile = profile1;
        return doc;
    }

    void enter() {
        // Goes straight to the screen without the run controller's state. Entering builds and
        // starts the fake procedure when the profile is part of the configuration.
        b->set_current_state_impl(APP_STATE::RUN_QOR, screen);
        settle();
    }

    void prompt_for(qor::speaker const* s, std::size_t n, region_of_room region = region_of_room::FRONT) {
        // Announces the next measurement. The screen either pauses for the user or resumes the
        // procedure itself, so the count of resumes tells which it did.
        script->callbacks.on_prompt({profile1, s, position(n)}, region);
        settle();
    }
    void result(qor::speaker const* s, std::size_t n, double level) {
        // The curve is flat at the same value that is reported as its level, so the mean behind
        // the chart's top can be worked out by hand.
        script->callbacks.on_result({profile1, s, position(n)}, qor::make_flat_fr_curve(64, 10, 24000, level), level);
        settle();
    }
    void error(proc::err_t code, proc::error_argument argument = std::string{}) {
        // The argument's type has to suit the code: speaker distance for 2 and 3, level for 4 and
        // 5, and a plain string where there is no decision to make.
        script->callbacks.on_error(code, std::move(argument));
        settle();
    }
    void press_continue() {
        // One button serves several states: it starts or resumes a paused run and asks a working
        // one to pause.
        screen->get_continue_button()->invoke_action();
        settle();
    }
    // Past the first position's pause, measuring the front left speaker.
    void start_measuring() {
        // Afterwards the script has counted one resume, from the press, and the screen is working
        // at position 1. Tests compare later counts with that or with a value read just before.
        enter();
        prompt_for(basic_speaker::left(), 1);
        press_continue();
        ASSERT_EQ(screen->get_state(), screen_state::working);
    }
    // Read-only access, for at() and contains(). Lookups with a subscript go through the
    // back-end's own file instead, because they may insert an entry.
    const qor::file& document() { return b->get_file(); }

    // Shared between the fixture and the fake procedure, so the counts of cancels and destruction
    // can still be read after the procedure has gone.
    std::shared_ptr<qor::test::full_measurement_script> script = std::make_shared<qor::test::full_measurement_script>();
    std::unique_ptr<back_end> b;
    qmeasurement_screen* screen = nullptr;
    qor3_qml_cpp::qprompt* prompt = nullptr;
};

// ---- a run -----------------------------------------------------------------------------------

TEST_F(measurement_screen_test, first_position_pauses_with_its_instruction_and_the_next_speaker_runs_on) {
    enter();
    EXPECT_EQ(script->builds, 1);
    EXPECT_EQ(script->starts, 1);
    EXPECT_EQ(screen->get_state(), screen_state::initializing);
    EXPECT_EQ(screen->get_status_message(), "Initializing");
    EXPECT_EQ(screen->get_current_message(), "Please wait...");

    prompt_for(basic_speaker::left(), 1, region_of_room::FRONT);
    EXPECT_EQ(screen->get_state(), screen_state::paused);
    EXPECT_EQ(screen->get_continue_button()->get_text(), "Start");
    EXPECT_EQ(screen->get_status_message(), "Measuring from position 1");
    EXPECT_EQ(screen->get_current_message(),
              "From position 1 hold the microphone at ear level and point it directly towards the ceiling. Adjust "
              "the microphone's front face towards the front of your room.");
    EXPECT_FALSE(screen->get_has_error());
    // The procedure stays on hold after its prompt until the user has placed the microphone and
    // pressed Start.
    EXPECT_EQ(script->resumes, 0);
    const auto* room = screen->get_room_3d();
    EXPECT_EQ(room->get_speakers(),
              (QVariantList{static_cast<int>(qor::Speaker_ID::FRONT_LEFT), static_cast<int>(qor::Speaker_ID::SUBWOOFER_LEFT)}));
    EXPECT_EQ(room->get_current_speaker(), static_cast<int>(qor::Speaker_ID::FRONT_LEFT));
    EXPECT_EQ(room->get_current_position(), 1);
    EXPECT_EQ(room->get_number_of_positions(), 3);

    press_continue();
    EXPECT_EQ(screen->get_state(), screen_state::working);
    EXPECT_EQ(script->resumes, 1);

    // The same position: no pause, the procedure goes on at once.
    prompt_for(basic_speaker::subwoofer(), 1, region_of_room::AUDIO_DEVICE);
    // The position has not changed, so the user need not move the microphone. The count below goes
    // from 1 to 2 without a press.
    EXPECT_EQ(screen->get_state(), screen_state::working);
    EXPECT_EQ(screen->get_status_message(), "Measuring Subwoofer from position 1");
    EXPECT_EQ(screen->get_current_message(), "Please wait while measuring...");
    EXPECT_EQ(room->get_current_speaker(), static_cast<int>(qor::Speaker_ID::SUBWOOFER_LEFT));
    EXPECT_EQ(script->resumes, 2);

    // A speaker the profile does not measure is only resumed.
    prompt_for(basic_speaker::center(), 2);
    // The center speaker is not in the planned layout. The count still has to rise, or the
    // procedure would wait for ever, but the message and the room stay at the subwoofer and
    // position 1.
    EXPECT_EQ(script->resumes, 3);
    EXPECT_EQ(screen->get_status_message(), "Measuring Subwoofer from position 1");
    EXPECT_EQ(room->get_current_position(), 1);

    // The next position pauses again, now with Resume.
    prompt_for(basic_speaker::left(), 2, region_of_room::BACK_LEFT);
    EXPECT_EQ(screen->get_state(), screen_state::paused);
    EXPECT_EQ(screen->get_continue_button()->get_text(), "Resume");
    EXPECT_EQ(screen->get_status_message(), "Measuring from position 2");
    // The region in the prompt decides the end of the instruction, here BACK_LEFT.
    EXPECT_TRUE(screen->get_current_message().endsWith("towards the back left of your room."));
}

TEST_F(measurement_screen_test, pause_asks_the_procedure_and_its_report_pauses_the_screen) {
    start_measuring();
    // Pressed while working, the button asks for a pause. The screen then stays in pausing until
    // the procedure confirms, since a sweep may still be under way.
    press_continue();
    EXPECT_EQ(screen->get_state(), screen_state::pausing);
    EXPECT_EQ(script->pauses, 1);
    // Plays the procedure's confirmation that it has stopped.
    script->callbacks.on_paused();
    settle();
    EXPECT_EQ(screen->get_state(), screen_state::paused);
    EXPECT_EQ(screen->get_continue_button()->get_text(), "Resume");
}

TEST_F(measurement_screen_test, help_is_an_ok_prompt_about_the_step) {
    enter();
    screen->show_help();
    ASSERT_TRUE(prompt->get_active());
    EXPECT_EQ(prompt->get_title(), "Measurement Help");
    EXPECT_TRUE(prompt->get_message().startsWith("The Measurement step plays a series of tones"));
    EXPECT_TRUE(prompt->get_message().contains("most rooms).\n\nPlease pay careful attention"));
    EXPECT_EQ(prompt->get_primary_button()->get_text(), "OK");
}

// ---- the error codes -------------------------------------------------------------------------

TEST_F(measurement_screen_test, error_codes_show_their_text_colour_prompt_and_pause) {
    // Each row gives one error and its visible effect. The buttons are listed as primary,
    // secondary and tertiary, with an empty text for one not offered; no list at all means that no
    // prompt appears.
    struct row {
        proc::err_t code;
        proc::error_argument argument;
        // For a prompt, the message; otherwise the current message.
        const char* text;
        bool error_colour;
        std::optional<std::vector<QString>> buttons;
        bool pauses;
    };
    // Its address is what counts: a decision needs somewhere to be written. The prompts here are
    // discarded unanswered, so the value plays no part.
    bool flag = false;
    const char* const audio =
        "QOR could not complete measuring due to a critical audio problem. Check microphone and speaker connections.";
    // The number in the subwoofer texts comes from the argument: 3.0 gives "about 3dB" and 12.0
    // gives "about 12dB".
    const std::vector<row> rows{
        {0, std::string{}, "Excessive background noise or insufficient volume level.", false, {}, false},
        {1, std::string{}, "", false, {}, true},
        {2, proc::err_speaker_distance_argument{&flag, "Couldn't calculate the speaker distance"},
         "Speaker distance measurement failed: Couldn't calculate the speaker distance", false,
         std::vector<QString>{"Retry", "", "Abort"}, false},
        {3, proc::err_speaker_distance_argument{&flag, ""},
         "QORT will switch to relative delays. This is not an issue, your system will be properly time aligned. "
         "Click Continue to move forward.",
         false, std::vector<QString>{"", "Continue", ""}, false},
        {4, proc::err_level_argument{3.0, &flag},
         "Your subwoofer's volume is too low. Please turn its volume up by about 3dB and retry or click continue to "
         "move forward.",
         false, std::vector<QString>{"Retry", "Continue", ""}, false},
        {5, proc::err_level_argument{12.0, &flag},
         "Your subwoofer's volume is too high. Please turn its volume down by about 12dB and retry or click continue "
         "to move forward.",
         false, std::vector<QString>{"Retry", "Continue", ""}, false},
        {6, std::string{}, "Continuing measurement from previous position.", false, {}, false},
        {7, std::string{}, audio, true, {}, true},
        {8, std::string{}, "Unable to discover audio devices. Check network connections.", true, {}, true},
        {9, std::string{}, audio, true, {}, true},
        {10, std::string{}, "Measurement is paused, press resume to continue", false, {}, true},
        {11, std::string{}, "", false, {}, false},
    };
    start_measuring();
    for (const auto& r : rows) {
        SCOPED_TRACE("code " + std::to_string(r.code));
        // A row that pauses leaves the next one to start from a paused screen: after code 1, for
        // example, the press brings it back to working before code 2.
        if (screen->get_state() == screen_state::paused) {
            press_continue();
        }
        ASSERT_EQ(screen->get_state(), screen_state::working);
        // A known message and the error colour before, so that every change shows.
        error(7);
        // Code 7 has paused the run, so this press resumes it. The message and the colour stay,
        // which gives the row something to replace.
        press_continue();
        const QString before = screen->get_current_message();
        const QString status_before = screen->get_status_message();
        // Read after the press above, so that its resume is not counted against the row.
        const int resumes = script->resumes;

        error(r.code, r.argument);
        if (r.buttons) {
            ASSERT_TRUE(prompt->get_active());
            EXPECT_EQ(prompt->get_title(), "Attention Needed");
            EXPECT_EQ(prompt->get_message(), r.text);
            EXPECT_EQ(qor::test::prompt_texts(*prompt), QStringList(r.buttons->begin(), r.buttons->end()));
            // A prompt takes the place of the message, so the text and colour left by code 7 must
            // still be there.
            EXPECT_EQ(screen->get_current_message(), before);
            EXPECT_TRUE(screen->get_has_error());
            // Closes the prompt without an answer, so no decision is written and the procedure is
            // not resumed.
            prompt->discard();
        } else {
            EXPECT_FALSE(prompt->get_active());
            EXPECT_EQ(screen->get_current_message(), r.text);
            EXPECT_EQ(screen->get_has_error(), r.error_colour);
        }
        // Code 1 is the one row that changes the status line. It asks for the microphone at the
        // primary listening position, so no speaker is marked in the room.
        if (r.code == 1) {
            EXPECT_EQ(screen->get_status_message(),
                      "QOR is ready to measure relative delays. Place the microphone in the primary listening "
                      "position and click resume.");
            EXPECT_EQ(screen->get_room_3d()->get_current_speaker(), static_cast<int>(qor::Speaker_ID::NONE));
        } else {
            EXPECT_EQ(screen->get_status_message(), status_before);
        }
        EXPECT_EQ(screen->get_state(), r.pauses ? screen_state::paused : screen_state::working);
        // Only the user's answer or Continue goes on.
        EXPECT_EQ(script->resumes, resumes);
    }
}

TEST_F(measurement_screen_test, decisions_without_a_pointer_show_only_their_text) {
    start_measuring();
    // With a null pointer there is nowhere to write an answer, so asking would be pointless. The
    // text goes into the current message and the run carries on.
    const std::vector<std::pair<proc::err_t, proc::error_argument>> rows{
        {2, proc::err_speaker_distance_argument{nullptr, "no peak"}},
        {3, proc::err_speaker_distance_argument{nullptr, ""}},
        {4, proc::err_level_argument{2.0, nullptr}},
        {5, proc::err_level_argument{2.0, nullptr}},
        // The wrong kind of argument carries no decision either.
        {4, std::string{"text"}},
    };
    for (const auto& [code, argument] : rows) {
        SCOPED_TRACE("code " + std::to_string(code));
        // Sets the error colour and a known message first, so the checks below show that the row
        // has replaced both.
        error(7);
        press_continue();
        error(code, argument);
        EXPECT_FALSE(prompt->get_active());
        EXPECT_FALSE(screen->get_has_error());
        EXPECT_FALSE(screen->get_current_message().isEmpty());
        EXPECT_EQ(screen->get_state(), screen_state::working);
    }
    // Belongs to the last row, whose string argument holds no level: the number is left out,
    // giving "about dB".
    EXPECT_EQ(screen->get_current_message(),
              "Your subwoofer's volume is too low. Please turn its volume up by about dB and retry or click continue "
              "to move forward.");
}

TEST_F(measurement_screen_test, retry_and_continue_write_the_decision_before_resuming) {
    struct row {
        proc::err_t code;
        bool press_primary;  // Retry; otherwise Continue
        bool before;
        bool written;
    };
    // The value before is the opposite of the one expected, so a decision that is not written
    // shows up. Retry writes false and Continue writes true.
    const std::vector<row> rows{{2, true, true, false}, {3, false, false, true}, {4, true, true, false},
                                {4, false, false, true}, {5, true, true, false}, {5, false, false, true}};
    start_measuring();
    for (const auto& r : rows) {
        SCOPED_TRACE("code " + std::to_string(r.code) + (r.press_primary ? " Retry" : " Continue"));
        // Set before the error is raised, as the screen receives the address of this very
        // variable.
        script->decision = r.before;
        const int resumes = script->resumes;
        // Codes 2 and 3 carry a distance argument, 4 and 5 a level argument; the wrong kind would
        // show no prompt.
        if (r.code <= 3) {
            error(r.code, proc::err_speaker_distance_argument{&script->decision, "x"});
        } else {
            error(r.code, proc::err_level_argument{4.0, &script->decision});
        }
        ASSERT_TRUE(prompt->get_active());
        (r.press_primary ? prompt->get_primary_button() : prompt->get_secondary_button())->invoke_action();
        settle();
        EXPECT_FALSE(prompt->get_active());
        ASSERT_EQ(script->resumes, resumes + 1);
        // The script noted the value at the moment of the resume. A decision written after it
        // would appear here with the old value, even if it were right by now.
        EXPECT_EQ(script->decisions_at_resume.back(), r.written);
        EXPECT_EQ(screen->get_state(), screen_state::working);
    }
}

TEST_F(measurement_screen_test, abort_ends_in_the_cancel_countdown_and_the_launch_screen_with_the_document_unchanged) {
    start_measuring();
    // Gives the run a curve that aborting has to throw away.
    result(basic_speaker::left(), 1, 80);
    error(2, proc::err_speaker_distance_argument{&script->decision, "none"});
    ASSERT_TRUE(prompt->get_active());
    // The tertiary place is Abort, as in the table of error codes.
    qor::test::press_prompt(*prompt, qor::test::prompt_place::tertiary);
    EXPECT_EQ(screen->get_state(), screen_state::cancelling);
    EXPECT_EQ(script->cancels, 1);
    // The procedure's own report ends the cancelling; up to here the screen has to wait.
    script->canceled();
    settle();
    EXPECT_EQ(screen->get_state(), screen_state::canceled);
    // The step is still shown, counting down on its Cancel button, before it goes to the launch
    // screen.
    EXPECT_EQ(b->get_current_state(), APP_STATE::RUN_QOR);
    EXPECT_EQ(screen->get_cancel_button()->get_text(), "Cancel (2)");
    // The launch screen closes the document when it is shown: look at it as the step is left.
    std::optional<std::size_t> curves_when_leaving;
    QObject::connect(b.get(), &back_end::current_state_changed, [&] {
        // The subscript may insert an empty entry for the profile, which still has size 0.
        curves_when_leaving = b->get_file().measurements[profile1].size();
        EXPECT_EQ(document().profile_progress.at(profile1), qor::file_progress::measuring);
    });
    ASSERT_TRUE(pump_until([&] { return b->get_current_state() == APP_STATE::LAUNCH; }));
    // An optional without a value is not equal to 0, so this also proves that the change was
    // signalled and the document looked at.
    EXPECT_EQ(curves_when_leaving, 0u);
    // The procedure is gone once the step has been left, and was destroyed once.
    EXPECT_EQ(script->destroyed, 1);
}

// ---- leaving the step ------------------------------------------------------------------------

TEST_F(measurement_screen_test, leaving_while_paused_keeps_the_partial_run_and_switches_only_after_canceled) {
    start_measuring();
    result(basic_speaker::left(), 1, 80);
    prompt_for(basic_speaker::left(), 2);
    ASSERT_EQ(screen->get_state(), screen_state::paused);

    // A request to leave, unlike Abort: the switch has to wait for the procedure's end, and the
    // curves taken so far are kept.
    b->set_current_state(APP_STATE::LAUNCH, nullptr);
    settle();
    EXPECT_EQ(b->get_current_state(), APP_STATE::RUN_QOR);
    EXPECT_EQ(script->cancels, 1);
    // Already stored while the cancel is still pending. This is a reference into the document, so
    // it is read before the launch screen closes it.
    const auto& kept = b->get_file().measurements[profile1];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.at(basic_speaker::left()).size(), 1u);
    EXPECT_TRUE(kept.at(basic_speaker::left()).contains(position(1)));
    // One curve of the six planned is not a finished profile, so its stage stays at measuring and
    // the run can be continued.
    EXPECT_EQ(document().profile_progress.at(profile1), qor::file_progress::measuring);

    // Releases the held switch; no second request is needed.
    script->canceled();
    settle();
    EXPECT_EQ(b->get_current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(script->destroyed, 1);
}

TEST_F(measurement_screen_test, a_complete_run_stores_every_curve_and_leaving_then_switches_at_once) {
    start_measuring();
    for (std::size_t n = 1; n <= 3; ++n) {
        // start_measuring() has already passed the pause at position 1. At positions 2 and 3 the
        // first speaker's prompt pauses the screen, so Continue is needed.
        if (n > 1) {
            prompt_for(basic_speaker::left(), n);
            press_continue();
        }
        result(basic_speaker::left(), n, 80);
        // The same position as the speaker before, so the screen resumes without a press.
        prompt_for(basic_speaker::subwoofer(), n, region_of_room::AUDIO_DEVICE);
        result(basic_speaker::subwoofer(), n, 90);
    }
    script->complete();
    settle();
    EXPECT_EQ(screen->get_state(), screen_state::complete);
    EXPECT_EQ(screen->get_status_message(), "Measurements Complete");
    EXPECT_EQ(screen->get_current_message(), "Resuming momentarily...");
    // The finished step moves on by itself after a countdown, which starts at 5.
    EXPECT_EQ(screen->get_continue_button()->get_text(), "Resume (5)");
    // With nothing left to measure, the room shows no position, given as -1.
    EXPECT_EQ(screen->get_room_3d()->get_current_position(), -1);
    EXPECT_EQ(document().profile_progress.at(profile1), qor::file_progress::customizing_mappings);
    const auto& stored = b->get_file().measurements[profile1];
    // Two speakers at three positions make six curves, three under each speaker.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.at(basic_speaker::left()).size(), 3u);
    EXPECT_EQ(stored.at(basic_speaker::subwoofer()).size(), 3u);

    // Nothing is running any more, so the switch must be done when the call returns; there is no
    // settle() in between.
    b->set_current_state(APP_STATE::LAUNCH, nullptr);
    EXPECT_EQ(b->get_current_state(), APP_STATE::LAUNCH);
}

TEST_F(measurement_screen_test, a_cancel_too_late_to_stop_the_run_ends_cancelled_and_stores_nothing) {
    start_measuring();
    result(basic_speaker::left(), 1, 80);
    // The task is already finishing: the procedure cannot cancel it any more.
    script->running = false;
    screen->get_cancel_button()->invoke_action();
    settle();
    // The cancel cannot stop the run, so the screen remembers it and waits for the completion
    // instead.
    EXPECT_EQ(screen->get_state(), screen_state::cancel_after_completion);
    // Completion arrives as in a normal run, but the earlier cancel decides: the screen ends
    // cancelled and the curve from position 1 is not stored.
    script->callbacks.on_complete();
    settle();
    EXPECT_EQ(screen->get_state(), screen_state::canceled);
    EXPECT_TRUE(b->get_file().measurements[profile1].empty());
    EXPECT_EQ(document().profile_progress.at(profile1), qor::file_progress::measuring);
}

TEST_F(measurement_screen_test, a_profile_the_configuration_does_not_measure_ends_cancelled_at_the_launch_screen) {
    // The planned context measures profile1, so profile2 has no plan to run.
    b->get_file().current_profile = &qor::basic_speaker_profile::profile2;
    enter();
    // No procedure is built at all: the screen goes straight to cancelled and its countdown.
    EXPECT_EQ(script->builds, 0);
    EXPECT_EQ(screen->get_state(), screen_state::canceled);
    // contains() adds no entry, unlike a subscript, so it shows that the screen made none for this
    // profile either.
    EXPECT_FALSE(document().measurements.contains(&qor::basic_speaker_profile::profile2));
    ASSERT_TRUE(pump_until([&] { return b->get_current_state() == APP_STATE::LAUNCH; }));
}

TEST_F(measurement_screen_test, a_result_still_waiting_for_the_gui_thread_does_not_hold_up_the_screens_end) {
    start_measuring();
    // The task's thread hands a result over while the GUI thread no longer runs its loop, as
    // when the application quits in the middle of a sweep.
    auto on_result = script->callbacks.on_result;
    // Kept in the script, so that the fake procedure can wait for the task when it is destroyed,
    // as it would for its own thread.
    script->task = std::async(std::launch::async, [on_result] {
        on_result({profile1, basic_speaker::left(), position(1)}, qor::make_flat_fr_curve(64, 10, 24000, 80), 80);
    });
    // Still not finished after 200 ms: the call blocks until the GUI thread takes the result, and
    // this test runs no events meanwhile.
    EXPECT_EQ(script->task.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // Destroys the screen from the very thread that the task is waiting for. The waiting call has
    // to be let go first, or the two would wait for each other.
    b.reset();
    EXPECT_EQ(script->destroyed, 1);
    EXPECT_TRUE(script->task_ended_in_time);
}

// ---- the chart -------------------------------------------------------------------------------

TEST_F(measurement_screen_test, chart_top_is_the_position_mean_plus_15_db_to_the_nearest_ten) {
    // 74.9 + 15 is 89.9 and gives 90; 80 + 15 is 95 and goes up to 100. A half goes away from zero
    // below it too: -20 + 15 is -5 and gives -10, while -25.1 + 15 is -10.1 and also gives -10.
    const std::vector<std::pair<double, double>> rows{{80, 100}, {74.9, 90}, {75, 90}, {84.9, 100},
                                                      {-20, -10}, {-25.1, -10}};
    for (auto [mean, top] : rows) {
        EXPECT_EQ(qmeasurement_screen::chart_top(mean), top) << mean;
    }

    start_measuring();
    result(basic_speaker::left(), 1, 80);
    // One curve so far, so the mean is 80 and the top 100, as in the table.
    EXPECT_EQ(screen->get_requested_chart_top(), 100);
    EXPECT_EQ(screen->get_graph()->get_title(), "Position 1");
    result(basic_speaker::subwoofer(), 1, 70);  // mean 75
    // The mean of 80 and 70 is 75, and 75 + 15 is 90, so the second speaker lowers the top.
    EXPECT_EQ(screen->get_requested_chart_top(), 90);
    EXPECT_EQ(screen->get_legend()->get_names(), (QStringList{"Front Left", "Subwoofer"}));

    // A new position starts the mean, the chart and the legend afresh.
    prompt_for(basic_speaker::left(), 2);
    press_continue();
    result(basic_speaker::left(), 2, 74.9);
    EXPECT_EQ(screen->get_requested_chart_top(), 90);
    EXPECT_EQ(screen->get_graph()->get_title(), "Position 2");
    // The subwoofer has no curve at position 2 yet, so its name is gone from the legend although
    // its curve from position 1 was taken.
    EXPECT_EQ(screen->get_legend()->get_names(), (QStringList{"Front Left"}));

    // A second take replaces the first.
    result(basic_speaker::left(), 2, 60);
    // Two entries, for positions 1 and 2: the second take at position 2 overwrites its entry
    // instead of adding a third.
    ASSERT_EQ(screen->get_measurements().at(basic_speaker::left()).size(), 2u);
    EXPECT_EQ(screen->get_measurements().at(basic_speaker::left()).at(position(2)).a().front(), 60);
}

}  // namespace
