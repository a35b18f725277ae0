// The calculation step inside a real back-end over the room stand-in's document: it runs as soon
// as it is entered and moves on to the review without a click; Cancel cannot stop it, the result
// still reaches the document and the step then waits for Cancel; a calculation that throws leaves
// the document as it was and says why.

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "screens/qor/wizard_end_fixture.h"
#include "support/gate.h"
#include "ui/screens/qor/qcalculate_screen.h"

namespace {

using qor3_qml_cpp::qcalculate_screen;
using qor3_qml_cpp::screen_state;
using qor::test::pump_until;

class calculate_screen : public qor::test::wizard_end_test {
protected:
    qcalculate_screen& screen() { return *wizard().get_calculate_screen(); }

    // A calculated document taken back to its last stage: only the optimiser's results are
    // missing, which the step brings back.
    void prepare_to_calculate() {
        ASSERT_NO_FATAL_FAILURE(prepare());
        qor::file& doc = back().get_file();
        doc.profile_progress.insert_or_assign(profile(), qor::file_progress::calculate);
        doc.equalized_measurements = {};
        doc.channel_equalizations = {};
        doc.equalization_results = {};
    }

    // Asking for the review of a document not calculated to the end detours through this step.
    void enter() {
        back().set_current_run_qor_state(RUN_QOR_STATE::REVIEW, nullptr);
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::CALCULATING);
        ASSERT_EQ(back().get_current_screen(), &screen());
    }

    bool at_review() { return back().get_run_qor_state() == RUN_QOR_STATE::REVIEW; }

    // Holds every worker of the back-end's pool until the gate opens, so that the calculation
    // waits in the queue.
    std::vector<std::future<void>> hold_the_pool(qor::test::gate& g) {
        qor::worker_threadpool& pool = *back().tp();
        std::vector<std::future<void>> held = qor::test::hold_workers(pool, g);
        EXPECT_TRUE(pump_until([&] { return pool.running_count() == pool.max_workers(); }));
        return held;
    }
};

TEST_F(calculate_screen, entered_it_calculates_and_moves_on_to_the_review_without_a_click) {
    ASSERT_NO_FATAL_FAILURE(prepare_to_calculate());
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_TRUE(screen().get_busy());
    EXPECT_FALSE(screen().get_continue_button()->get_enabled());
    EXPECT_TRUE(screen().get_cancel_button()->get_enabled());

    ASSERT_TRUE(pump_until([&] { return at_review(); }, std::chrono::seconds(120)));
    const qor::file& doc = back().get_file();
    EXPECT_EQ(doc.profile_progress.at(profile()), qor::file_progress::done);
    ASSERT_TRUE(doc.equalized_measurements.contains(profile()));
    EXPECT_FALSE(doc.equalized_measurements.at(profile()).empty());
    EXPECT_TRUE(doc.channel_equalizations.contains(profile()));
    // Leaving let go of the copy.
    EXPECT_FALSE(screen().has_pending_result());
    EXPECT_EQ(screen().get_working_copy().profile_progress.size(), 0u);
    EXPECT_EQ(screen().get_working_copy().capabilities, nullptr);
}

TEST_F(calculate_screen, cancel_does_not_stop_the_calculation_and_then_waits_for_a_click_to_step_back) {
    ASSERT_NO_FATAL_FAILURE(prepare_to_calculate());
    qor::test::gate g;
    auto held = hold_the_pool(g);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_EQ(screen().get_state(), screen_state::working);

    screen().get_cancel_button()->invoke_action();
    settle();
    EXPECT_EQ(screen().get_state(), screen_state::cancel_after_completion);
    EXPECT_TRUE(screen().get_busy());
    EXPECT_FALSE(screen().get_cancel_button()->get_enabled());
    EXPECT_TRUE(screen().get_cancel_button()->get_loading());
    // Navigation waits for the busy step.
    back().set_current_run_qor_state(RUN_QOR_STATE::TARGETS, nullptr);
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::CALCULATING);

    g.open();
    for (auto& f : held) f.get();
    ASSERT_TRUE(pump_until([&] { return screen().get_state() == screen_state::canceled; }, std::chrono::seconds(120)));
    const qor::file& doc = back().get_file();
    EXPECT_EQ(doc.profile_progress.at(profile()), qor::file_progress::done);
    EXPECT_TRUE(doc.equalized_measurements.contains(profile()));
    EXPECT_FALSE(screen().get_busy());
    EXPECT_TRUE(screen().get_cancel_button()->get_enabled());
    EXPECT_FALSE(screen().get_continue_button()->get_enabled());
    EXPECT_EQ(screen().get_cancel_button()->get_text(), "Cancel");  // not counting
    EXPECT_FALSE(prompt().get_active());

    // Nothing happens by itself; a click steps back.
    settle();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::CALCULATING);
    screen().get_cancel_button()->invoke_action();
    settle();
    EXPECT_NE(back().get_current_screen(), &screen());
}

TEST_F(calculate_screen, a_calculation_that_throws_leaves_the_document_and_tells_why) {
    ASSERT_NO_FATAL_FAILURE(prepare_to_calculate());
    // The optimiser looks the profile's levels up: without them the calculation throws.
    back().get_file().levels = {};
    const auto targets_before = back().get_file().targets.at(profile()).size();
    ASSERT_NO_FATAL_FAILURE(enter());

    ASSERT_TRUE(pump_until([&] { return prompt().get_active(); }, std::chrono::seconds(120)));
    EXPECT_EQ(prompt().get_title(), "Calculation");
    EXPECT_EQ(prompt().get_message(),
              "The calculation could not be completed: container does not have an element with the specified key");
    EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
    EXPECT_EQ(screen().get_state(), screen_state::canceled);
    EXPECT_FALSE(screen().get_busy());

    const qor::file& doc = back().get_file();
    EXPECT_EQ(doc.profile_progress.at(profile()), qor::file_progress::calculate);
    EXPECT_FALSE(doc.equalized_measurements.contains(profile()));
    EXPECT_FALSE(doc.levels.contains(profile()));
    EXPECT_EQ(doc.targets.at(profile()).size(), targets_before);
    EXPECT_EQ(screen().get_working_copy().capabilities, nullptr);

    ASSERT_TRUE(answer("OK"));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::CALCULATING);
    screen().get_cancel_button()->invoke_action();
    settle();
    EXPECT_NE(back().get_current_screen(), &screen());
}

TEST_F(calculate_screen, a_throwing_calculation_after_cancel_ends_the_wait_for_it) {
    ASSERT_NO_FATAL_FAILURE(prepare_to_calculate());
    back().get_file().levels = {};
    qor::test::gate g;
    auto held = hold_the_pool(g);
    ASSERT_NO_FATAL_FAILURE(enter());
    screen().get_cancel_button()->invoke_action();
    settle();
    ASSERT_EQ(screen().get_state(), screen_state::cancel_after_completion);
    g.open();
    for (auto& f : held) f.get();
    ASSERT_TRUE(pump_until([&] { return prompt().get_active(); }, std::chrono::seconds(120)));
    EXPECT_EQ(screen().get_state(), screen_state::canceled);
    EXPECT_FALSE(screen().get_busy());
    EXPECT_TRUE(screen().get_cancel_button()->get_enabled());
    EXPECT_FALSE(back().get_file().levels.contains(profile()));
}

TEST_F(calculate_screen, without_a_measurement_configuration_it_tells_so_instead_of_calculating) {
    ASSERT_NO_FATAL_FAILURE(prepare_to_calculate());
    back().get_file().measurement_metadata = qor::audio_measurements_metadata{};
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(pump_until([&] { return prompt().get_active(); }, std::chrono::seconds(60)));
    EXPECT_EQ(prompt().get_message(),
              "The calculation could not be completed: the document has no measurement configuration");
    EXPECT_EQ(screen().get_state(), screen_state::canceled);
}

TEST_F(calculate_screen, help_explains_the_step) {
    back().get_run_qor_controller()->get_calculate_screen()->show_help();
    EXPECT_EQ(prompt().get_title(), "Calculation Help");
    EXPECT_TRUE(prompt().get_message().startsWith("Calculate is the step where your QOR correction curves are created."));
    EXPECT_TRUE(prompt().get_message().contains("measurements to  adjust"));
}

}  // namespace
