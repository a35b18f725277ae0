// The review step inside a real back-end over the room stand-in's calculated document: its cards
// and legend, the upload offer shown once per run in either application mode and what its
// answers do, the first plot waiting for every chart, the phase-adjustment button's rule, the
// PDF button and leaving the step.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "file_management/app_settings.h"
#include "pals/common/audio/microphone_handle.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "screens/qor/attached_chart.h"
#include "screens/qor/wizard_end_fixture.h"
#include "ui/bindings/review_model.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qupload_screen.h"
#include "ui/shell/window_controller.h"

namespace {

using qor::basic_speaker;
using qor3_qml_cpp::qreview_screen;
using qor3_qml_cpp::screen_state;

// Compared whole against the prompt's message, so a change of wording on the screen has to be made
// here too. It differs from the wizard text by the sentence on Adjust Settings, just as the two
// modes differ by that button.
const QString professional_offer =
    "QOR Talvane is ready to upload corrections to your device. Select 'Upload Now' to proceed with the upload. "
    "Select 'Adjust Settings' to edit your configuration before uploading. Select 'Review' to use curve viewer and "
    "PDF exporting features.";
const QString wizard_offer =
    "QOR Talvane is ready to upload corrections to your device. Select 'Upload Now' to proceed with the upload. "
    "Select 'Review' to use curve viewer and PDF exporting features.";

// Fixture for the review step. A test calls prepare() for the calculated document, makes its
// changes to that document or the mode, and then calls enter(). To show the step anew it goes
// through leave() first, so that the screen builds its cards and buttons again from the document
// as it then stands.
class review_screen : public qor::test::wizard_end_test {
protected:
    qreview_screen& screen() { return *wizard().get_review_screen(); }

    // The assertions in here end just this helper when they fail, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The screen is checked along with the
    // state, because the tests that follow read from that very screen object.
    void enter() {
        back().set_current_run_qor_state(RUN_QOR_STATE::REVIEW, nullptr);
        settle();
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
        ASSERT_EQ(back().get_current_screen(), &screen());
    }
    void leave() {
        back().set_current_run_qor_state(RUN_QOR_STATE::TARGETS, nullptr);
        settle();
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::TARGETS);
    }
    void set_mode(qor::app_mode mode) { back().get_app_settings_controller().set_app_mode(mode); }

    // Titles in card order. A missing model and a model without cards both give an empty list, so
    // a test that has to tell them apart checks get_settings_cards() itself.
    QStringList card_titles() {
        QStringList out;
        auto* cards = screen().get_settings_cards();
        for (int i = 0; cards && i < cards->count(); ++i) {
            out << cards->at(static_cast<std::size_t>(i))->qml_get_graph()->get_title();
        }
        return out;
    }
};

// Walks through two visits in one run: the first in professional mode with the offer answered, the
// second in wizard mode over a new document with no offer. The mode is set before entering, as the
// offer's text and buttons depend on it.
TEST_F(review_screen, shows_a_card_per_corrected_speaker_and_offers_the_upload_once_per_run) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    set_mode(qor::app_mode::professional);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(card_titles(), (QStringList{"Front Left", "Center", "Subwoofer"}));
    EXPECT_EQ(screen().get_legend()->get_names(), (QStringList{"Measurement", "Target", "EQ Curve"}));
    EXPECT_EQ(screen().get_continue_button()->get_text(), "Upload to Your Device");
    EXPECT_EQ(screen().get_curve_viewer_button()->get_text(), "Curve Viewer");
    EXPECT_EQ(screen().get_export_to_pdf_button()->get_text(), "Create a PDF of QOR results");
    EXPECT_EQ(screen().get_phase_adjust_button()->get_text(), "Automatic Phase Adjust");
    EXPECT_EQ(screen().get_state(), screen_state::idle);
    EXPECT_FALSE(screen().get_busy());

    ASSERT_TRUE(prompt().get_active());
    EXPECT_EQ(prompt().get_title(), "Upload Available");
    EXPECT_EQ(prompt().get_message(), professional_offer);
    EXPECT_EQ(prompt_buttons(), (QStringList{"OK", "Adjust Settings", "Review"}));
    ASSERT_TRUE(answer("Review"));
    EXPECT_FALSE(prompt().get_active());
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);

    // Later visits, also of another document and in the other mode, ask no more.
    ASSERT_NO_FATAL_FAILURE(leave());
    // Leaving drops the card model and the legend, so a pointer to the cards taken during one
    // visit must not be kept for the next.
    EXPECT_EQ(screen().get_settings_cards(), nullptr);
    EXPECT_TRUE(screen().get_legend()->get_names().isEmpty());
    // Assigned through the reference while the wizard is at the targets step, so the next entry
    // reads the new document.
    back().get_file() = calculated(*back().tp());
    set_mode(qor::app_mode::wizard);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_FALSE(prompt().get_active());
    EXPECT_EQ(card_titles().size(), 3);
}

// The question already up keeps its place when the step is entered, and the shown flag stays
// false. That is what lets the next visit make the offer; a flag set on entry regardless would
// lose it for the run.
TEST_F(review_screen, the_offer_never_covers_another_question_and_waits_for_a_later_visit) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    // Both answers do nothing, so answering No just closes the question and leaves the wizard at
    // the review.
    prompt().display_async("Closing Application", "Would you like to save your changes?", "Yes", [] {}, "No", [] {});
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(prompt().get_title(), "Closing Application");
    EXPECT_FALSE(screen().upload_prompt_shown());
    ASSERT_TRUE(answer("No"));
    ASSERT_NO_FATAL_FAILURE(leave());
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(prompt().get_title(), "Upload Available");
    EXPECT_TRUE(screen().upload_prompt_shown());
}

TEST_F(review_screen, in_wizard_mode_the_offer_has_no_adjust_settings) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    set_mode(qor::app_mode::wizard);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(prompt().get_active());
    EXPECT_EQ(prompt().get_title(), "Upload Available");
    EXPECT_EQ(prompt().get_message(), wizard_offer);
    EXPECT_EQ(prompt_buttons(), (QStringList{"OK", "Review"}));
}

TEST_F(review_screen, ok_in_the_offer_starts_the_upload_and_adjust_settings_goes_to_the_profiles) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    set_mode(qor::app_mode::professional);
    ASSERT_NO_FATAL_FAILURE(enter());
    // Pressed from inside the prompt's click, Continue waits until the prompt has closed.
    prompt().get_primary_button()->invoke_action();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::REVIEW);
    settle();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::UPLOAD);
    // One name and one call: the upload was made once and started once, so the press held back
    // until the prompt closed was not carried out twice.
    EXPECT_EQ(upload.names, (std::vector<std::string>{"QOR Talvane"}));
    EXPECT_EQ(upload.calls, (std::vector<std::string>{"start"}));
}

TEST_F(review_screen, adjust_settings_goes_to_the_speaker_profiles) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    set_mode(qor::app_mode::professional);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(answer("Adjust Settings"));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::SPEAKER_PROFILES);
    // No upload was even created, which shows that this answer goes to the profiles without
    // passing through the upload step.
    EXPECT_TRUE(upload.names.empty());
}

TEST_F(review_screen, continue_goes_straight_to_the_upload) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter());
    // The offer is answered first so that Continue is pressed with no prompt open. The state is
    // then read without settling, because in that case the move happens at once.
    ASSERT_TRUE(answer("Review"));
    screen().get_continue_button()->invoke_action();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::UPLOAD);
    EXPECT_EQ(upload.names.size(), 1u);
}

// Three cards need three attached charts before anything is drawn. The ready count goes 1, 2, back
// to 1 on the detach, 2 with the third card's chart, and 3 once the second card has a chart again.
TEST_F(review_screen, the_first_plot_waits_for_every_chart_and_a_chart_gone_counts_down) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    // Set before entering so that the plot has a known result: with this reference level the
    // charts' top reads 100, a value they must not have before the plot for the later checks to
    // mean anything.
    back().get_file().levels.at(profile()).reference_level = {80, 0};
    ASSERT_NO_FATAL_FAILURE(enter());
    auto* cards = screen().get_settings_cards();
    ASSERT_EQ(cards->count(), 3);
    auto graph = [&](std::size_t i) { return cards->at(i)->qml_get_graph(); };
    EXPECT_TRUE(screen().has_pending_plot());

    qor::test::attached_chart first(graph(0));
    // Held by pointer so that this chart can be detached and later replaced by a new one on the
    // same graph, while the other two stay attached to the end of the test.
    auto second = std::make_unique<qor::test::attached_chart>(graph(1));
    EXPECT_EQ(screen().get_ready_charts(), 2);
    second->detach();
    EXPECT_EQ(screen().get_ready_charts(), 1);
    qor::test::attached_chart third(graph(2));
    EXPECT_EQ(screen().get_ready_charts(), 2);
    settle();
    // Three charts have attached by now but one has gone, so two are ready. A count that ignored
    // the detach would have reached 3 here and drawn with a chart missing.
    EXPECT_TRUE(screen().has_pending_plot());
    EXPECT_NE(first.top(), 100);

    // The new chart attaches before the assignment destroys the old one. The count of 3 also shows
    // that destroying a chart already detached does not count down a second time.
    second = std::make_unique<qor::test::attached_chart>(graph(1));
    EXPECT_EQ(screen().get_ready_charts(), 3);
    EXPECT_FALSE(screen().has_pending_plot());
    settle();
    EXPECT_EQ(first.top(), 100);
    EXPECT_EQ(second->top(), 100);
    EXPECT_EQ(third.top(), 100);
}

// Each row starts from the same copy of the calculated document and changes two things, the
// capability and the subwoofer group's entry. The button shows for one combination: the capability
// present and the group on.
TEST_F(review_screen, the_phase_adjust_button_needs_the_capability_and_an_enabled_subwoofer_group) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    const qor::file calculated_doc = back().get_file();
    auto* sub_group = basic_speaker::subwoofer()->combination();
    // Makes sure the group is there to begin with, so that the on and off rows change an existing
    // entry and the -1 row really removes one.
    ASSERT_TRUE(calculated_doc.speaker_mapping.spkr_enables.at(profile()).contains(sub_group));
    struct row {
        bool capability;
        // 1 on, 0 off, -1 the group left out of the enables.
        int subwoofers;
        bool shown;
    };
    // A copy that the rows may change, declared outside the loop because the document holds a
    // pointer to it. It has to last beyond the loop, where the button is pressed over the last
    // row's document.
    qor::target_capabilities caps = *calculated_doc.capabilities;
    // The last row repeats the first, so the button must come back after being hidden. It also
    // leaves the button enabled for the press after the loop.
    for (const row& r : {row{true, 1, true}, row{true, 0, false}, row{true, -1, false}, row{false, 1, false},
                        row{false, 0, false}, row{true, 1, true}}) {
        SCOPED_TRACE(::testing::Message() << r.capability << " " << r.subwoofers);
        ASSERT_NO_FATAL_FAILURE(leave());
        qor::file doc = calculated_doc;
        caps.supports_phase_filter = r.capability;
        doc.capabilities = &caps;
        auto& enables = doc.speaker_mapping.spkr_enables.at(profile());
        if (r.subwoofers >= 0) {
            enables.insert_or_assign(sub_group, r.subwoofers == 1);
        } else {
            // Copies all entries but the subwoofer's, since a group missing from the enables is a
            // different case from one set to false. Both must hide the button, and a lookup that
            // expects the key would fail here.
            qor::dictionary<qor::speaker_combination const*, bool> others;
            for (const auto& [group, on] : enables) {
                if (group != sub_group) others.insert_or_assign(group, on);
            }
            enables = others;
        }
        back().get_file() = std::move(doc);
        ASSERT_NO_FATAL_FAILURE(enter());
        EXPECT_EQ(screen().get_phase_adjust_button()->get_visible(), r.shown);
        EXPECT_EQ(screen().get_phase_adjust_button()->get_enabled(), r.shown);
    }
    // Pressed, it leads to the phase adjustment.
    back().set_microphone(std::make_shared<qor::microphone_handle>());
    screen().get_phase_adjust_button()->invoke_action();
    settle();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::PHASE_ADJUST);
}

// The current receivers support phase filters except on the two-channel model, so the review
// offers the adjustment on every other model once a subwoofer group is on.
TEST_F(review_screen, the_current_receivers_offer_phase_adjust_except_on_the_two_channel_model) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    const qor::file calculated_doc = back().get_file();
    for (auto const* model : qor::vhk_gn4_base::main_line()) {
        // The reference form of the cast throws on a model of another type, so a wrong entry in
        // the list fails the test instead of being skipped.
        auto const& receiver = dynamic_cast<qor::vhk_gn4_base const&>(*model);
        const auto type = receiver.get_model_type();
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_NO_FATAL_FAILURE(leave());
        qor::file doc = calculated_doc;
        doc.capabilities = &receiver.capabilities();
        auto const& groups = receiver.capabilities().combinations;
        // The group is taken from the receiver's own combinations, as the enables are keyed by the
        // group's pointer and the document now carries that receiver's capabilities.
        const auto sub = std::find_if(groups.begin(), groups.end(), [](auto const* g) { return g->isSub(); });
        ASSERT_NE(sub, groups.end());
        doc.speaker_mapping.spkr_enables.at(profile()).insert_or_assign(*sub, true);
        back().get_file() = std::move(doc);
        ASSERT_NO_FATAL_FAILURE(enter());
        const bool offered = type != qor::gn4_model_type::two_channel;
        EXPECT_EQ(screen().get_phase_adjust_button()->get_visible(), offered);
        EXPECT_EQ(screen().get_phase_adjust_button()->get_enabled(), offered);
    }
}

// No generation of the powered subwoofers can adjust its phase: the review of either offers no
// adjustment, though its subwoofer group is on.
TEST_F(review_screen, the_powered_subwoofers_offer_no_phase_adjust) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    const qor::file calculated_doc = back().get_file();
    auto* sub_group = basic_speaker::subwoofer()->combination();
    int seen = 0;
    for (auto const* model : qor::ozb_subs::models()) {
        SCOPED_TRACE(std::string(model->name()));
        ASSERT_NO_FATAL_FAILURE(leave());
        qor::file doc = calculated_doc;
        doc.capabilities = &model->capabilities();
        // Turned on for each model, so a hidden button can be put down to the capabilities and not
        // to a group that was off.
        doc.speaker_mapping.spkr_enables.at(profile()).insert_or_assign(sub_group, true);
        back().get_file() = std::move(doc);
        ASSERT_NO_FATAL_FAILURE(enter());
        EXPECT_FALSE(screen().get_phase_adjust_button()->get_visible());
        EXPECT_FALSE(screen().get_phase_adjust_button()->get_enabled());
        ++seen;
    }
    // The loop would pass without checking anything if the list were empty. The count guards
    // against that and has to be changed together with the list of models.
    EXPECT_EQ(seen, 26);
}

TEST_F(review_screen, the_pdf_button_opens_the_export_window_over_the_document) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter());
    auto* window = back().get_window_controller()->get_window_export_pdf();
    ASSERT_FALSE(window->is_shown());
    screen().get_export_to_pdf_button()->invoke_action();
    EXPECT_TRUE(window->is_shown());
    // The back-end's window lists the report's six switches over its own flags.
    QAbstractListModel* list = window->get_pdf_settings();
    ASSERT_EQ(list->rowCount(), 6);
    auto* first = list->data(list->index(0), Qt::UserRole + 1).value<QObject*>();
    EXPECT_EQ(first->property("label").toString(), "Show Title Page");
    // Written through the row's property and read back from the window's switches. The graphs flag
    // is still true afterwards, so the row changed its own flag and not its neighbour's.
    first->setProperty("value", false);
    EXPECT_FALSE(window->get_report_switches()->show_title_page);
    EXPECT_TRUE(window->get_report_switches()->show_graphs);
}

TEST_F(review_screen, the_curve_viewer_button_opens_the_viewer_with_its_rows_over_the_document) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    // The accented letters show that the name survives the way from a UTF-8 std::string to the
    // QString in the viewer's list.
    back().get_file().speaker_mapping.profile_names.insert_or_assign(profile(), std::string("Salón Ü"));
    ASSERT_NO_FATAL_FAILURE(enter());
    auto* viewer = back().get_window_controller()->get_window_curve_viewer();
    ASSERT_FALSE(viewer->get_shown());
    screen().get_curve_viewer_button()->invoke_action();
    ASSERT_TRUE(viewer->get_shown());
    // Compares addresses: the viewer works on the back-end's own document, not on a copy that
    // could fall behind it.
    EXPECT_EQ(viewer->get_settings().document, &back().get_file());
    QAbstractListModel* list = viewer->get_curve_viewer_settings();
    ASSERT_EQ(list->rowCount(), 9);
    auto* profiles = list->data(list->index(0), Qt::UserRole + 1).value<QObject*>();
    EXPECT_EQ(profiles->property("label").toString(), "Profile");
    // value(0) gives an empty string when the list is empty, so a missing profile fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(profiles->property("values").toStringList().value(0), QString::fromUtf8("Salón Ü"));
    auto* last = list->data(list->index(8), Qt::UserRole + 1).value<QObject*>();
    EXPECT_EQ(last->property("label").toString(), "Show QOR Adjustment");
    // Once a chart view attaches, the defaults are drawn.
    qor::test::attached_chart chart(viewer->get_graph());
    settle();
    EXPECT_EQ(viewer->get_legend()->get_names(),
              (QStringList{"Measurement", "Bass Managed Measurement", "Target", "Result"}));
    chart.detach();
    viewer->hide();
}

TEST_F(review_screen, a_document_the_review_cannot_show_says_so_and_offers_no_upload) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    // With the targets emptied, the review's lookup by key fails. Entering still succeeds, as
    // enter() checks, and the failure is reported in the prompt with the lookup's own error text
    // after the colon.
    back().get_file().targets = {};
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(prompt().get_active());
    EXPECT_EQ(prompt().get_title(), "Review");
    EXPECT_EQ(prompt().get_message(),
              "The review could not be shown: container does not have an element with the specified key");
    EXPECT_EQ(card_titles(), QStringList{});
    // The failed visit does not use up the offer that is made once per run.
    EXPECT_FALSE(screen().upload_prompt_shown());
}

// Asked for without prepare() or enter(), so the help has to work with no calculated document and
// outside the step.
TEST_F(review_screen, help_explains_the_step) {
    screen().show_help();
    EXPECT_EQ(prompt().get_title(), "Review Help");
    EXPECT_EQ(prompt().get_message(), "Review displays the QOR correction before you upload it to your device.");
}

}  // namespace
