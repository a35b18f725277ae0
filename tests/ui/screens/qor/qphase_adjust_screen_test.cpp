// The phase adjust step inside a real back-end over a calibration the test plays by hand: the
// start prompt and the run, the curves' names and the chart's top, the error codes' texts and the
// upload-needed prompt, leaving while it runs or after it completed, and the result in the
// document.

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fake_auto_phase_calibrator.h"
#include "pals/common/audio/microphone_handle.h"
#include "screens/qor/attached_chart.h"
#include "screens/qor/wizard_end_fixture.h"
#include "ui/screens/qor/qphase_adjust_screen.h"

namespace {

using qor3_qml_cpp::qphase_adjust_screen;
using qor3_qml_cpp::screen_state;
using proc = qor::auto_phase_calibrator_proc;

class phase_adjust_screen : public qor::test::wizard_end_test {
protected:
    phase_adjust_screen() { script = phase; }

    qphase_adjust_screen& screen() { return *wizard().get_phase_adjust_screen(); }

    // The step with a calculated document, a connection and a microphone; the run has asked for
    // the microphone to be placed.
    void enter() {
        if (!prepared) {
            ASSERT_NO_FATAL_FAILURE(prepare());
            back().set_microphone(std::make_shared<qor::microphone_handle>());
            prepared = true;
        }
        const int builds = script->builds;
        back().set_current_run_qor_state(RUN_QOR_STATE::PHASE_ADJUST, profile());
        settle();
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::PHASE_ADJUST);
        ASSERT_EQ(back().get_current_screen(), &screen());
        ASSERT_EQ(script->builds, builds + 1);
        ASSERT_TRUE(script->running);
        script->on_prompt_start();
        settle();
    }
    // Back to the review: a run still going is cancelled and ends.
    void leave() {
        prompt().discard();
        back().set_current_run_qor_state(RUN_QOR_STATE::REVIEW, profile());
        settle();
        if (back().get_run_qor_state() == RUN_QOR_STATE::PHASE_ADJUST) {
            script->on_canceled();
            settle();
        }
        prompt().discard();
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
    }
    // Past the prompt: Resume pressed, the run measuring.
    void start_running() {
        ASSERT_NO_FATAL_FAILURE(enter());
        screen().get_continue_button()->invoke_action();
        settle();
        ASSERT_EQ(screen().get_state(), screen_state::working);
    }
    void curve(bool first, double weighted, double phase) {
        const qor::CCurve c = qor::make_flat_fr_curve(64, 10, 24000, weighted);
        (first ? script->on_first_measurement : script->on_measurement)(qor::basic_speaker::subwoofer(), c, weighted,
                                                                          phase);
        settle();
    }
    void error(int code) {
        script->on_error(static_cast<proc::err_t>(code));
        settle();
    }
    QStringList legend() { return screen().get_legend()->get_names(); }

    std::shared_ptr<qor::test::auto_phase_script> script;
    bool prepared = false;
};

TEST_F(phase_adjust_screen, the_start_prompt_pauses_and_resume_measures) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(screen().get_state(), screen_state::paused);
    EXPECT_FALSE(screen().get_busy());
    EXPECT_EQ(screen().get_continue_button()->get_text(), "Resume");
    EXPECT_EQ(screen().get_status_message(),
              "From the primary listening position adjust the microphone so that its front faces towards the front "
              "of your room");
    EXPECT_FALSE(screen().get_has_error());
    EXPECT_EQ(screen().get_graph()->get_title(), "Automatic Phase Adjust");

    const int resumes = script->resumes;
    screen().get_continue_button()->invoke_action();
    settle();
    EXPECT_EQ(screen().get_state(), screen_state::working);
    EXPECT_TRUE(screen().get_busy());
    EXPECT_EQ(screen().get_continue_button()->get_text(), "Pause");
    EXPECT_EQ(screen().get_status_message(), "Please wait while measuring ...");
    EXPECT_EQ(script->resumes, resumes + 1);
}

TEST_F(phase_adjust_screen, curves_are_named_by_phase_and_rating_and_set_the_charts_top) {
    qor::test::attached_chart chart(screen().get_graph());
    ASSERT_NO_FATAL_FAILURE(start_running());
    struct row {
        bool first;
        double weighted, phase;
        QStringList names;
        double top;
    };
    const row rows[] = {
        {true, -37.4, 60.0, {"60 (-37.40)"}, -20.0},
        // -2.5 rounds away from zero.
        {false, -40.0, 67.5, {"60 (-37.40)", "67.5 (-40.00)"}, -30.0},
        // The next speaker's series starts on an empty chart.
        {true, -31.0, 0.0, {"0 (-31.00)"}, -20.0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.phase);
        curve(r.first, r.weighted, r.phase);
        EXPECT_EQ(legend(), r.names);
        EXPECT_EQ(screen().get_requested_chart_top(), r.top);
        EXPECT_EQ(chart.top(), r.top);
    }
    EXPECT_EQ(qphase_adjust_screen::curve_name(60.0, -37.4), "60 (-37.40)");
    EXPECT_EQ(qphase_adjust_screen::chart_top(-40.0), -30.0);
}

// The search's phases as the calibrator tries them: the coarse pass, then finer ones around the
// best. Phases a multiple of eleven apart (0 and 165, 60 and 170) shared a colour by their names.
TEST_F(phase_adjust_screen, every_curve_of_a_speaker_has_a_colour_of_its_own) {
    ASSERT_NO_FATAL_FAILURE(start_running());
    const double phases[] = {0, 60, 120, 180, 135, 150, 165, 170, 175, 155, 160};
    bool first = true;
    for (double p : phases) {
        curve(first, -30.0 - p / 100.0, p);
        first = false;
    }
    const QStringList colors = screen().get_legend()->get_colors();
    ASSERT_EQ(colors.size(), static_cast<int>(std::size(phases)));
    for (int i = 0; i < colors.size(); ++i) {
        for (int j = i + 1; j < colors.size(); ++j) {
            EXPECT_NE(colors[i].toStdString(), colors[j].toStdString()) << legend()[i].toStdString() << " and " << legend()[j].toStdString();
        }
    }
    // The next speaker starts again with the first colour.
    curve(true, -31.0, 0.0);
    EXPECT_EQ(screen().get_legend()->get_colors(), QStringList{colors.front()});
    EXPECT_EQ(colors.front(), qphase_adjust_screen::trial_color(0).name());
    // Apart in hue or in brightness, for as many curves as a search can take and more.
    for (int i = 0; i < 40; ++i) {
        for (int j = i + 1; j < 40; ++j) {
            const QColor a = qphase_adjust_screen::trial_color(i);
            const QColor b = qphase_adjust_screen::trial_color(j);
            const int hue = std::abs(a.hsvHue() - b.hsvHue());
            EXPECT_TRUE(std::min(hue, 360 - hue) >= 4 || std::abs(a.value() - b.value()) >= 40) << i << " " << j;
        }
    }
}

TEST_F(phase_adjust_screen, each_error_code_gives_its_status_and_pauses_where_it_must) {
    struct row {
        int code;
        const char* status;
        bool has_error;
        bool pauses;
    };
    const row rows[] = {
        {0, "Excessive background noise or insufficient volume level.", false, false},
        {1, "Continuing measurement from the primary position.", false, false},
        {2, "QOR could not complete measuring due to a critical audio problem. Check microphone and speaker "
            "connections.",
         true, true},
        {3, "Unable to discover audio devices. Check network connections.", true, true},
        {4, "QOR could not complete measuring due to a critical audio problem. Check microphone and speaker "
            "connections.",
         true, true},
        {5, "Auto phase is paused, press resume to continue", false, true},
        {7, "", false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        ASSERT_NO_FATAL_FAILURE(start_running());
        curve(true, -37.4, 60.0);
        error(r.code);
        EXPECT_EQ(screen().get_status_message(), r.status);
        EXPECT_EQ(screen().get_has_error(), r.has_error);
        EXPECT_EQ(screen().get_state(), r.pauses ? screen_state::paused : screen_state::working);
        EXPECT_FALSE(prompt().get_active());
        // The chart stays as it was.
        EXPECT_EQ(legend(), QStringList{"60 (-37.40)"});
        ASSERT_NO_FATAL_FAILURE(leave());
    }
}

TEST_F(phase_adjust_screen, without_an_upload_it_offers_the_upload_or_the_review) {
    struct row {
        const char* answer;
        RUN_QOR_STATE ends_at;
    };
    for (const row& r : {row{"Upload Now", RUN_QOR_STATE::UPLOAD}, row{"Return to Review", RUN_QOR_STATE::REVIEW}}) {
        SCOPED_TRACE(r.answer);
        ASSERT_NO_FATAL_FAILURE(start_running());
        error(proc::not_uploaded);
        EXPECT_TRUE(screen().get_has_error());
        EXPECT_EQ(screen().get_status_message(),
                  "You must upload QOR corrections to your device before proceeding with phase adjusments.");
        EXPECT_EQ(screen().get_state(), screen_state::paused);
        ASSERT_TRUE(prompt().get_active());
        EXPECT_EQ(prompt().get_title(), "QOR Corrections Upload Needed");
        EXPECT_EQ(prompt_buttons(), (QStringList{"Upload Now", "Return to Review"}));
        const int cancels = script->cancels;
        ASSERT_TRUE(answer(r.answer));
        // The run is cancelled first; its end makes the move, with no countdown shown on the way.
        EXPECT_EQ(script->cancels, cancels + 1);
        EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::PHASE_ADJUST);
        script->on_canceled();
        settle();
        EXPECT_EQ(back().get_run_qor_state(), r.ends_at);
        EXPECT_FALSE(screen().get_cancel_button()->counting());
        EXPECT_EQ(screen().get_cancel_button()->get_text(), "Cancel");
        if (back().get_run_qor_state() == RUN_QOR_STATE::UPLOAD) {
            // The upload the step asked for: it ends at the review.
            upload.running = false;
            upload.on_done();
            settle();
        }
        ASSERT_NO_FATAL_FAILURE(leave());
    }
}

// With the Japanese catalogue the application compiles in: the status lines, the chart's title,
// the upload question and its answers read in Japanese.
TEST_F(phase_adjust_screen, in_japanese_the_run_and_the_upload_question_read_in_japanese) {
    QTranslator japanese;
    ASSERT_TRUE(japanese.load(QStringLiteral(":/translations/qor3_jv")));
    QCoreApplication::installTranslator(&japanese);
    struct removed {
        QTranslator* t;
        ~removed() { QCoreApplication::removeTranslator(t); }
    } remove_after{&japanese};
    const auto in_japanese = [](const QString& text) {
        for (const QChar c : text) {
            if ((c.unicode() >= 0x3040 && c.unicode() <= 0x30ff) || (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)) {
                return true;
            }
        }
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(start_running());
    EXPECT_TRUE(in_japanese(screen().get_status_message())) << screen().get_status_message().toStdString();
    EXPECT_TRUE(in_japanese(qphase_adjust_screen::tr("Automatic Phase Adjust")));
    for (int code : {static_cast<int>(proc::poor_take), 1, static_cast<int>(proc::critical_audio),
                     static_cast<int>(proc::command_failed), static_cast<int>(proc::paused_in_capture)}) {
        error(code);
        EXPECT_TRUE(in_japanese(screen().get_status_message())) << code << ": " << screen().get_status_message().toStdString();
        prompt().discard();
    }
    error(proc::not_uploaded);
    ASSERT_TRUE(prompt().get_active());
    EXPECT_EQ(prompt().get_title().toStdString(), "QOR 補正のアップロードが必要です");
    EXPECT_EQ(prompt_buttons(), (QStringList{"今すぐアップロード", "確認に戻る"}));
    EXPECT_TRUE(in_japanese(screen().get_status_message()));
    ASSERT_NO_FATAL_FAILURE(leave());
}

TEST_F(phase_adjust_screen, leaving_while_it_runs_cancels_first_and_moves_once_it_ended) {
    // At rest at the start prompt, the run going on behind it.
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_FALSE(screen().get_busy());
    back().set_current_run_qor_state(RUN_QOR_STATE::REVIEW, profile());
    settle();
    EXPECT_EQ(script->cancels, 1);
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::PHASE_ADJUST);
    script->on_canceled();
    settle();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
    // A second end notice changes nothing.
    script->on_canceled();
    settle();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
}

TEST_F(phase_adjust_screen, the_result_replaces_the_documents_phase_filters_and_done_moves_on) {
    ASSERT_NO_FATAL_FAILURE(start_running());
    auto const* p = profile();
    qor::file& doc = back().get_file();
    doc.phase_filters[p][qor::basic_speaker_combination::subwoofer2()] = {80.0, 45.0};
    proc::result_t result;
    result[p][qor::basic_speaker_combination::subwoofers()] = {90.0, 135.0};
    script->running = false;
    script->on_complete(result);
    settle();
    EXPECT_EQ(doc.phase_filters, result);
    EXPECT_EQ(screen().get_status_message(), "Phase adjust complete");
    ASSERT_TRUE(prompt().get_active());
    EXPECT_EQ(prompt().get_title(), "Phase adjust complete");
    EXPECT_EQ(prompt().get_message(), "<Phase adjust complete message>");
    EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
    // A late result is ignored.
    proc::result_t late;
    late[p][qor::basic_speaker_combination::subwoofers()] = {90.0, 10.0};
    script->on_complete(late);
    settle();
    EXPECT_EQ(doc.phase_filters, result);

    // Leaving after completion moves at once, with nothing to cancel.
    ASSERT_TRUE(answer("OK"));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
    EXPECT_EQ(script->cancels, 0);
}

TEST_F(phase_adjust_screen, without_a_calibrator_it_rests_on_its_error_and_cancel_returns_to_the_review) {
    // What the slot gives for a connection with no device behind it.
    procedures.auto_phase_calibrator = [](auto, auto, qor::file const&) {
        return std::unique_ptr<qor::auto_phase_calibrator_proc>();
    };
    ASSERT_NO_FATAL_FAILURE(prepare());
    back().set_microphone(std::make_shared<qor::microphone_handle>());
    back().set_current_run_qor_state(RUN_QOR_STATE::PHASE_ADJUST, profile());
    settle();
    ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::PHASE_ADJUST);
    EXPECT_EQ(screen().get_state(), screen_state::paused);
    EXPECT_TRUE(screen().get_has_error());
    EXPECT_EQ(screen().get_status_message(), "Unable to discover audio devices. Check network connections.");
    // Resume finds nothing to run and rests again.
    screen().get_continue_button()->invoke_action();
    settle();
    EXPECT_EQ(screen().get_state(), screen_state::paused);
    screen().get_cancel_button()->invoke_action();
    settle();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
}

}  // namespace
