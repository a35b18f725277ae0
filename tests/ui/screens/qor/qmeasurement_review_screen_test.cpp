// The measurement review in a real back-end over a document measured for two speakers at three
// positions: the step waits for every card's chart, Remeasure drops exactly the ticked curves
// and leads to a measurement of only those, and leaving any other way commits nothing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>

#include <memory>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "fake_full_measurement.h"
#include "file_management/file.h"
#include "support/gui_wait.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "support/profiles/calculated_document.h"
#include "support/rooms/pipeline_room.h"
#include "ui/screens/qor/qmeasurement_review_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qprompt.h"

namespace {

using qor3_qml_cpp::back_end;
using qor3_qml_cpp::qmeasurement_review_screen;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using qor::basic_speaker;
using qor::test::pump_until;

// The calculator arguments need a logger; this one is used for building the measured document.
qor::mini_pals::logging::LocalLogger LOG_REVIEW_TEST("QMEASUREMENT_REVIEW_SCREEN_TEST");

qor::speaker_profile const* const profile1 = &qor::basic_speaker_profile::profile1;

qor::measurement_position const* position(std::size_t n) {
    // Positions count from 1 and the list from 0, so position(1) is element 0. Zero is not a valid
    // argument.
    return qor::basic_measurement_position::positions().at(n - 1);
}

void settle() {
    // Runs ten short rounds instead of one, so that an event posted while another is handled also
    // gets its turn. It waits for no condition; use pump_until where a result may take longer.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Each test gets its own back-end, whose document already holds three curves for each of two
// speakers. The procedure behind the measurement step is a fake that records in the shared script
// what it was built with, so a test can follow a tick on a card through the document and into the
// next measurement.
class measurement_review_screen_test : public qor::test::back_end_test {
protected:
    void SetUp() override {
        qor::test::install_room_family_for_back_ends();
        auto options = qor::test::loopback_back_end_options();
        // The fake has to be in the options before they are moved into the back-end.
        options.procedures.full_measurement = qor::test::fake_full_measurement(script);
        b = std::make_unique<back_end>(std::move(options));
        // This pointer is not owned: it belongs to the back-end and must not be used after
        // TearDown.
        screen = b->get_run_qor_controller()->get_measurement_review_screen();
        // Building the document uses the back-end's tp(), so it has to come after the back-end is
        // made.
        b->get_file() = measured_document();
        // Measuring again needs the device and a microphone.
        b->set_connection(std::make_shared<qor::connection_holder>());
        b->set_microphone(std::make_shared<qor::microphone_handle>());
    }
    // Ends the back-end while the script and the rest of the fixture still exist.
    void TearDown() override { b.reset(); }

    // The front left speaker and the subwoofer measured at three positions.
    qor::file measured_document() {
        std::vector<qor::test::placed_speaker> layout;
        for (auto& placed : qor::test::layout_5_1()) {
            if (placed.spkr == basic_speaker::left() || placed.spkr == basic_speaker::subwoofer()) {
                layout.push_back(placed);
            }
        }
        auto context = qor::test::room_context(layout, 3);
        qor::file doc;
        // The order matters: the arguments below dereference the document's capabilities and
        // context, which this call puts in place. It gets a clone because the original is moved
        // into the document afterwards.
        doc.accept_initial_measurement_context(context->clone(), qor::test::room_family_model);
        qor::calculations::calculator_base_args args{*b->tp(), LOG_REVIEW_TEST, *doc.capabilities,
                                                     *doc.measurement_metadata.get_measurement_context()};
        doc.accept_and_update_measurement_context(args, std::move(context));
        qor::calculations::speaker_position_curves curves;
        for (std::size_t n = 1; n <= 3; ++n) {
            // Each curve has its own level, made of the speaker's base and the position: front
            // left at position 2 is 72, the subwoofer at position 3 is 83.
            curves[basic_speaker::left()][position(n)] = qor::make_flat_fr_curve(64, 10, 24000, 70.0 + n);
            curves[basic_speaker::subwoofer()][position(n)] = qor::make_flat_fr_curve(64, 10, 24000, 80.0 + n);
        }
        // Storing the full set moves the profile on to customizing_mappings, the stage that the
        // header test expects to find unchanged.
        doc.profile_measurement_complete(args, profile1,
                                         qor::audio_measurements_metadata(qor::test::room_family_model,
                                                                          doc.measurement_metadata.get_measurement_context()->clone()),
                                         std::move(curves), {});
        return doc;
    }

    void enter() {
        b->set_current_run_qor_state(RUN_QOR_STATE::MEASUREMENT_REVIEW, nullptr);
        ASSERT_EQ(b->get_current_screen(), screen);
        // Lets work queued on entry run before the caller looks at the cards.
        settle();
    }
    // What the chart views do when QML makes them.
    void charts_ready() {
        auto* cards = screen->get_settings_cards();
        // The reports release the step; without them it stays busy and Remeasure stays disabled.
        for (int i = 0; i < cards->count(); ++i) cards->at(static_cast<std::size_t>(i))->qml_get_graph()->set_valid(true);
    }
    // The card index is the position less one, and the row is the speaker in legend order: box(1,
    // 0) is front left at position 2, box(2, 1) the subwoofer at position 3.
    qor3_qml_cpp::QPIBoolType* box(std::size_t card, std::size_t row) {
        return static_cast<qor3_qml_cpp::QPIBoolType*>(
            screen->get_settings_cards()->at(card)->get_settings()->at(row));
    }
    // Counts the positions stored for the speaker: three in a fresh document, one fewer for each
    // curve dropped.
    std::size_t curves_of(qor::speaker const* s) { return b->get_file().measurements.at(profile1).at(s).size(); }

    // Shared with the fake procedure, so what the procedure records can be read here even after it
    // is gone.
    std::shared_ptr<qor::test::full_measurement_script> script = std::make_shared<qor::test::full_measurement_script>();
    std::unique_ptr<back_end> b;
    qmeasurement_review_screen* screen = nullptr;
};

TEST_F(measurement_review_screen_test, the_step_stays_busy_until_every_chart_is_ready) {
    enter();
    ASSERT_NE(screen->get_settings_cards(), nullptr);
    // There is one card for each position, while the legend below has one name for each speaker.
    ASSERT_EQ(screen->get_settings_cards()->count(), 3);
    EXPECT_EQ(screen->get_state(), screen_state::working);
    EXPECT_TRUE(screen->get_busy());
    ASSERT_NE(screen->get_remeasure_button(), nullptr);
    EXPECT_FALSE(screen->get_remeasure_button()->get_enabled());
    EXPECT_EQ(screen->get_legend()->get_names().size(), 2);

    auto graph = [&](std::size_t i) { return screen->get_settings_cards()->at(i)->qml_get_graph(); };
    graph(0)->set_valid(true);
    graph(1)->set_valid(true);
    graph(1)->set_valid(false);  // torn down: does not count
    EXPECT_TRUE(screen->get_busy());
    // This is the third true report, although the fourth call. Had the false one been counted, the
    // step would have been released before it.
    graph(2)->set_valid(true);
    EXPECT_FALSE(screen->get_busy());
    EXPECT_EQ(screen->get_state(), screen_state::paused);
}

TEST_F(measurement_review_screen_test, remeasure_drops_the_ticked_curves_and_measures_only_them) {
    enter();
    charts_ready();
    box(1, 0)->set_value(true);  // front left at position 2
    box(2, 1)->set_value(true);  // the subwoofer at position 3
    ASSERT_TRUE(screen->get_remeasure_button()->get_enabled());
    screen->get_remeasure_button()->invoke_action();
    ASSERT_TRUE(pump_until([&] { return b->get_current_screen() != screen; }));

    const qor::file& doc = b->get_file();
    // Dropping curves takes the profile back from customizing_mappings to measuring.
    EXPECT_EQ(doc.profile_progress.at(profile1), qor::file_progress::measuring);
    EXPECT_EQ(doc.current_profile, profile1);
    const auto& left = doc.measurements.at(profile1).at(basic_speaker::left());
    const auto& sub = doc.measurements.at(profile1).at(basic_speaker::subwoofer());
    // Each speaker had three curves and lost one; checking which position is missing as well shows
    // that the right one went.
    EXPECT_EQ(left.size(), 2u);
    EXPECT_FALSE(left.contains(position(2)));
    EXPECT_EQ(sub.size(), 2u);
    EXPECT_FALSE(sub.contains(position(3)));

    // The measurement step, given what is kept, so that it measures the rest only.
    EXPECT_EQ(b->get_run_qor_state(), RUN_QOR_STATE::MEASUREMENT);
    // The procedure may be built a little after the screen has changed, so its inputs are read
    // once the build has been counted.
    ASSERT_TRUE(pump_until([&] { return script->builds == 1; }));
    EXPECT_EQ(script->built_with.at(basic_speaker::left()).size(), 2u);
    EXPECT_FALSE(script->built_with.at(basic_speaker::left()).contains(position(2)));
    EXPECT_EQ(script->built_with.at(basic_speaker::subwoofer()).size(), 2u);
    EXPECT_FALSE(script->built_with.at(basic_speaker::subwoofer()).contains(position(3)));

    // Leaving let the cards go.
    EXPECT_EQ(screen->get_settings(), nullptr);
    // The button is released together with the cards, so a caller must expect null here once the
    // step is left.
    EXPECT_EQ(screen->get_remeasure_button(), nullptr);
    EXPECT_TRUE(screen->get_legend()->get_names().isEmpty());
}

TEST_F(measurement_review_screen_test, a_refused_remeasurement_is_told_and_keeps_the_ticks_for_another_try) {
    enter();
    charts_ready();
    box(1, 0)->set_value(true);
    // A document that no longer knows the profile's stage refuses the change.
    auto progress = b->get_file().profile_progress;
    // Emptied behind the screen's back, with a copy kept so that the second attempt can succeed.
    b->get_file().profile_progress = {};
    screen->get_remeasure_button()->invoke_action();
    auto* prompt = b->get_prompt();
    ASSERT_TRUE(pump_until([&] { return prompt->get_active(); }));
    EXPECT_EQ(prompt->get_title(), "Measurement Review");
    EXPECT_TRUE(prompt->get_message().startsWith("The measurements to take again could not be stored: "));
    EXPECT_EQ(b->get_current_screen(), screen);
    EXPECT_EQ(screen->get_state(), screen_state::paused);
    // The refusal leaves the document whole: the ticked curve is still among the three.
    EXPECT_EQ(curves_of(basic_speaker::left()), 3u);
    EXPECT_TRUE(box(1, 0)->value());
    EXPECT_TRUE(box(1, 0)->get_enabled());
    EXPECT_TRUE(screen->get_remeasure_button()->get_enabled());
    // The button must leave its loading state as well, or the user could not try again.
    EXPECT_FALSE(screen->get_remeasure_button()->get_loading());

    // The prompt is answered and the stages are put back before the second try, which uses the
    // tick that is still set.
    prompt->get_primary_button()->invoke_action();
    b->get_file().profile_progress = progress;
    screen->get_remeasure_button()->invoke_action();
    ASSERT_TRUE(pump_until([&] { return b->get_current_screen() != screen; }));
    // Three curves less the one ticked before the refusal.
    EXPECT_EQ(curves_of(basic_speaker::left()), 2u);
}

TEST_F(measurement_review_screen_test, leaving_through_the_header_after_ticking_commits_nothing) {
    enter();
    charts_ready();
    box(0, 0)->set_value(true);
    box(1, 1)->set_value(true);
    b->set_current_run_qor_state(RUN_QOR_STATE::SPEAKER_PROFILES, nullptr);
    // Nothing is pumped first: ticks alone are not an edit to commit, so the switch does not wait.
    EXPECT_NE(b->get_current_screen(), screen);  // at once
    settle();
    EXPECT_EQ(curves_of(basic_speaker::left()), 3u);
    EXPECT_EQ(curves_of(basic_speaker::subwoofer()), 3u);
    EXPECT_EQ(b->get_file().profile_progress.at(profile1), qor::file_progress::customizing_mappings);
    // No measurement was prepared either, so the ticks had no effect beyond the screen.
    EXPECT_EQ(script->builds, 0);

    // The next visit starts without ticks.
    enter();
    charts_ready();
    EXPECT_FALSE(box(0, 0)->value());
    EXPECT_FALSE(box(1, 1)->value());
    EXPECT_FALSE(screen->get_remeasure_button()->get_enabled());
}

TEST_F(measurement_review_screen_test, nothing_to_review_pauses_on_an_empty_grid) {
    struct row {
        const char* what;
        bool profile_entry;
    };
    const row rows[] = {{"no entry for the profile", false}, {"an entry without curves", true}};
    for (const auto& r : rows) {
        // The previous row left this document without curves and the step in between was closed,
        // so each row starts from a full document again.
        b->get_file() = measured_document();
        b->get_file().measurements = {};
        // The subscript alone inserts an empty entry, which is the difference between the two
        // rows.
        if (r.profile_entry) b->get_file().measurements[profile1];
        // Goes straight to the screen without the run controller's state; the end of the loop
        // leaves it the same way, so that the next row counts as a new visit.
        b->set_current_state_impl(qor3_qml_cpp::back_end_base::APP_STATE::RUN_QOR, screen);
        settle();
        EXPECT_EQ(screen->get_state(), screen_state::paused) << r.what;
        EXPECT_FALSE(screen->get_busy()) << r.what;
        // Without an entry nothing is built; with an empty one the grid is built empty.
        auto* cards = screen->get_settings_cards();
        // A missing card list and an empty one both count as nothing to show; the next check tells
        // them apart.
        EXPECT_EQ(cards != nullptr ? cards->count() : 0, 0) << r.what;
        if (r.profile_entry) {
            EXPECT_NE(cards, nullptr) << r.what;
            ASSERT_NE(screen->get_remeasure_button(), nullptr) << r.what;
            EXPECT_FALSE(screen->get_remeasure_button()->get_enabled()) << r.what;
        }
        b->set_current_state_impl(qor3_qml_cpp::back_end_base::APP_STATE::LAUNCH, nullptr);
        settle();
    }
}

TEST_F(measurement_review_screen_test, help_is_an_ok_prompt_about_the_step) {
    // The step is not entered first, so help has to work without any cards.
    screen->show_help();
    auto* prompt = b->get_prompt();
    ASSERT_TRUE(prompt->get_active());
    EXPECT_EQ(prompt->get_title(), "Measurement Review Help");
    EXPECT_EQ(prompt->get_message(),
              "Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you "
              "can also choose to remeasure a specific speaker.");
    EXPECT_EQ(prompt->get_primary_button()->get_text(), "OK");
}

}  // namespace
