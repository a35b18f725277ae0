// The upload step inside a real back-end over a scripted upload: the name the device gets, the
// progress, the confirmation and the way back to the review, the lost connection's Retry and
// Cancel, the step's own Cancel, and a new upload on every visit.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>
#include <string>
#include <vector>

#include "screens/qor/wizard_end_fixture.h"
#include "support/log_capture.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qupload_screen.h"

namespace {

using qor3_qml_cpp::qupload_screen;
using qor3_qml_cpp::screen_state;

// Drives the upload step against a scripted `upload` that records the calls made to it and whose
// callbacks the tests fire by hand. The upload tests prepare the back-end, come in through the
// review with enter(), report progress, an error or an end, and then check the screen, the prompt
// and the wizard's state. settle() follows a fired callback or a button press before its effects
// are read. An ending's prompt holds the wizard on the step, and its OK leads back to the review.
class upload_screen : public qor::test::wizard_end_test {
protected:
    qupload_screen& screen() { return *wizard().get_upload_screen(); }

    // From the review (whose offer is answered "Review" the first time), Continue.
    void enter() {
        // Each entry goes through the review, because it is the review's Continue that starts the
        // upload. A failing ASSERT leaves only enter() itself, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        back().set_current_run_qor_state(RUN_QOR_STATE::REVIEW, nullptr);
        settle();
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
        if (prompt().get_active()) {
            ASSERT_TRUE(answer("Review"));
        }
        wizard().get_review_screen()->get_continue_button()->invoke_action();
        settle();
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::UPLOAD);
        ASSERT_EQ(back().get_current_screen(), &screen());
    }
    void complete() {
        // `running` goes false before the end is reported, so the step does not hear of the end
        // from an upload that still says it runs.
        upload.running = false;
        upload.on_done();
        settle();
    }
};

// Only the directories and the last extension are dropped, so "a.b.qor3" gives "a.b"; an empty
// path falls back to the application's name. The first half asks the static function, the second
// checks that a real visit hands the same name to the upload.
TEST_F(upload_screen, the_device_gets_the_documents_file_name_or_the_applications) {
    struct row {
        std::string path, name;
    };
    for (const row& r : {row{"", "QOR Talvane"}, row{"/home/me/Living Room.qor3", "Living Room"},
                        row{"/home/me/a.b.qor3", "a.b"}, row{"relative/Den.qor3", "Den"}}) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(qupload_screen::upload_name(r.path), r.name);
    }
    ASSERT_NO_FATAL_FAILURE(prepare());
    for (const char* path : {"", "/home/me/Living Room.qor3", "/home/me/a.b.qor3"}) {
        back().set_current_file_path(path);
        ASSERT_NO_FATAL_FAILURE(enter());
        complete();
        ASSERT_TRUE(answer("OK"));
    }
    EXPECT_EQ(upload.names, (std::vector<std::string>{"QOR Talvane", "Living Room", "a.b"}));
}

// The document's file name is the user's to choose: a line break or a terminal control sequence
// in it reaches the log escaped, while the upload is given the name as it is.
TEST_F(upload_screen, the_documents_name_reaches_the_log_escaped) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    // Capturing starts before the step is entered, because the name is logged as the upload
    // starts.
    qor::test::capture_logger("qupload_screen");
    qor::test::clear_captured_log();
    back().set_current_file_path("/home/me/Den\x1B[2K\n[UPLOAD_SCREEN] forged.qor3");
    ASSERT_NO_FATAL_FAILURE(enter());
    // In the literal the hex escape ends at '[', so the name holds one ESC byte, and the \n is a
    // real line break. Both arrive unchanged; only the extension is gone.
    EXPECT_EQ(upload.names, std::vector<std::string>{"Den\x1B[2K\n[UPLOAD_SCREEN] forged"});
    EXPECT_TRUE(qor::test::log_contains("[qupload_screen] Uploading as \"Den\\x1B[2K\\n[UPLOAD_SCREEN] forged\""));
    for (auto const& record : qor::test::captured_log()) {
        // The search string begins with a real line break, so the escaped form, a backslash
        // followed by an n, does not match it.
        EXPECT_EQ(record.find("\n[UPLOAD_SCREEN] forged"), std::string::npos) << record;
        EXPECT_EQ(record.find('\x1B'), std::string::npos) << record;
    }
}

TEST_F(upload_screen, starts_at_once_shows_the_progress_and_ok_returns_to_a_review_that_asks_no_more) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(upload.calls, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(screen().get_busy());
    EXPECT_EQ(screen().get_percent_complete(), 0.0F);
    EXPECT_TRUE(screen().get_cancel_button()->get_enabled());

    struct row {
        std::uint64_t done, total;
        float percent;
        QString shown;
    };
    QSignalSpy changes(&screen(), &qupload_screen::percent_complete_changed);
    int n = 0;
    // The share is done / total * 100 as a float, shown with one decimal: 2 of 3 gives 66.666664
    // and "66.7". The last row repeats 3 of 3 to have a report without a change, which must still
    // bring the signal count to 5.
    for (const row& r : {row{1, 3, 33.333332F, "33.3"}, row{2, 8, 25.0F, "25.0"}, row{2, 3, 66.666664F, "66.7"},
                        row{3, 3, 100.0F, "100.0"}, row{3, 3, 100.0F, "100.0"}}) {
        upload.on_progress(r.done, r.total);
        settle();
        EXPECT_EQ(screen().get_percent_complete(), r.percent);
        EXPECT_EQ(screen().get_percent_text(), r.shown);
        // Every report is told, also one that changes nothing.
        EXPECT_EQ(changes.count(), ++n);
    }
    // Nothing to divide by: a number that is no share, and nothing else happens.
    upload.on_progress(0, 0);
    settle();
    // isfinite() is false for NaN and for infinity alike, so the check does not depend on which of
    // them comes out.
    EXPECT_FALSE(std::isfinite(screen().get_percent_complete()));
    EXPECT_TRUE(screen().get_busy());
    EXPECT_FALSE(prompt().get_active());

    complete();
    EXPECT_FALSE(screen().get_busy());
    EXPECT_FALSE(screen().get_cancel_button()->get_enabled());
    EXPECT_EQ(prompt().get_title(), "Upload Completed");
    EXPECT_EQ(prompt().get_message(), "The upload has been successfully completed.");
    EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::UPLOAD);
    ASSERT_TRUE(answer("OK"));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
    EXPECT_FALSE(prompt().get_active());
    EXPECT_EQ(upload.destroyed, 1);
}

TEST_F(upload_screen, a_lost_connection_offers_retry_and_cancel_with_the_message_on_the_screen) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter());
    QSignalSpy errors(&screen(), &qupload_screen::error_message_changed);
    upload.on_error(qor::upload_proc::connection_failed);
    settle();
    EXPECT_EQ(prompt().get_title(), "Device connection lost.");
    EXPECT_EQ(prompt().get_message(), "Please power cycle the audio device and try again");
    EXPECT_EQ(screen().get_error_message(), "Please power cycle the audio device and try again");
    EXPECT_EQ(prompt_buttons(), (QStringList{"Retry", "Cancel"}));
    ASSERT_TRUE(answer("Retry"));
    EXPECT_EQ(upload.calls.back(), "resume");
    EXPECT_EQ(screen().get_error_message(), "");
    // One change when the error sets the message, one when Retry clears it.
    EXPECT_EQ(errors.count(), 2);

    // Another value: no title, the error text as it is (empty now), the same two buttons.
    upload.on_error(static_cast<qor::upload_proc::err_t>(3));
    // The value 3 is cast in to reach the handling of an error other than connection_failed. The
    // message is empty because the Retry above cleared it.
    settle();
    EXPECT_EQ(prompt().get_title(), "");
    EXPECT_EQ(prompt().get_message(), "");
    EXPECT_EQ(prompt_buttons(), (QStringList{"Retry", "Cancel"}));
    ASSERT_TRUE(answer("Retry"));
    EXPECT_EQ(upload.calls.back(), "resume");

    upload.on_error(qor::upload_proc::connection_failed);
    settle();
    ASSERT_TRUE(answer("Cancel"));
    // Cancel in the error prompt cancels the upload, and a second prompt confirms it, so two
    // answers are needed to get back to the review.
    EXPECT_EQ(upload.calls.back(), "cancel");
    EXPECT_EQ(screen().get_error_message(), "");
    EXPECT_EQ(prompt().get_title(), "Upload Cancelled");
    EXPECT_EQ(prompt().get_message(), "The upload was cancelled.");
    EXPECT_FALSE(screen().get_busy());
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::UPLOAD);
    ASSERT_TRUE(answer("OK"));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
}

TEST_F(upload_screen, the_steps_cancel_stops_the_upload_or_waits_for_its_end) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter());
    screen().get_cancel_button()->invoke_action();
    settle();
    EXPECT_EQ(upload.calls.back(), "cancel");
    EXPECT_EQ(prompt().get_title(), "Upload Cancelled");
    EXPECT_TRUE(screen().get_cancel_button()->get_loading());
    ASSERT_TRUE(answer("OK"));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);

    // An upload already finishing cannot stop: the step waits for its end, then goes back.
    ASSERT_NO_FATAL_FAILURE(enter());
    // Setting `running` to false before the press selects the other path: the screen turns to
    // cancel_after_completion, and only on_done brings the prompt whose OK leads back.
    upload.running = false;
    screen().get_cancel_button()->invoke_action();
    settle();
    EXPECT_EQ(screen().get_state(), screen_state::cancel_after_completion);
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::UPLOAD);
    upload.on_done();
    settle();
    ASSERT_TRUE(answer("OK"));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
}

TEST_F(upload_screen, every_visit_starts_a_new_upload_with_the_error_and_the_progress_cleared) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter());
    upload.on_progress(1, 2);
    upload.on_error(qor::upload_proc::connection_failed);
    settle();
    // The first visit ends after an error and with progress at 50 (1 of 2), so a value carried
    // over would show below.
    ASSERT_TRUE(answer("Cancel"));
    ASSERT_TRUE(answer("OK"));
    ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);

    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(upload.built, 2);
    EXPECT_EQ(screen().get_error_message(), "");
    EXPECT_EQ(screen().get_percent_complete(), 0.0F);
    EXPECT_TRUE(screen().get_busy());
}

TEST_F(upload_screen, an_ending_posted_after_the_step_was_left_moves_nothing) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter());
    // The callbacks are copied while the step is active, so they can still be called after it has
    // been left, as an ending posted late would be.
    auto done = upload.on_done;
    auto canceled = upload.on_canceled;
    upload.running = false;
    done();
    settle();
    ASSERT_TRUE(answer("OK"));
    ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
    done();
    canceled();
    settle();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
    EXPECT_FALSE(prompt().get_active());
}

TEST_F(upload_screen, help_explains_the_step) {
    // show_help() works on a step that was not entered, so no document is prepared.
    screen().show_help();
    EXPECT_EQ(prompt().get_title(), "Upload Help");
    EXPECT_EQ(prompt().get_message(), "Upload sends the QOR correction curves and settings to your device.");
}

}  // namespace
