// Switching screens over a real back-end: Continue and Back of the wizard, the per-profile
// passes, a busy screen and one that holds the switch back, the final closing state, the grid
// zoom and the auto-save.

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaMethod>
#include <QSignalSpy>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "file_management/file_manager.h"
#include "support/profiles/document_family.h"
#include "ui/widgets/qaction.h"
#include "test_screens.h"
#include "wizard_facts.h"

namespace {

using qor3_qml_cpp::APP_STATE_WRAPPER;
using qor3_qml_cpp::QUICK_MEASURE_STATE_WRAPPER;
using qor3_qml_cpp::RUN_QOR_STATE_WRAPPER;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using progress = qor::file_progress;
using qor::test::profile;
using qor::test::wizard_facts;

// Gives a step's enumerator name, so a failed comparison prints a readable step instead of a
// number. valueToKey returns null for a value without an enumerator, and a std::string cannot be
// built from null, so pass only declared steps.
std::string name(RUN_QOR_STATE s) { return QMetaEnum::fromType<RUN_QOR_STATE>().valueToKey(static_cast<int>(s)); }

// Every notify signal of the back-end, counted together.
struct all_signals {
    // The index starts after QObject's own methods, which leaves out destroyed and
    // objectNameChanged. It runs to the end of the object's dynamic meta-object, so signals of
    // base classes between QObject and the actual type are counted too. Only emissions after
    // construction count, so a test creates this once its setup is finished.
    explicit all_signals(QObject* object) {
        const QMetaObject* meta = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal) {
                spies.push_back(std::make_unique<QSignalSpy>(object, meta->method(i)));
            }
        }
    }
    int total() const {
        int n = 0;
        for (const auto& s : spies) {
            n += s->count();
        }
        return n;
    }
    // QSignalSpy can be neither copied nor moved, so the vector holds pointers to the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

class back_end_switching : public qor::test::back_end_test {
protected:
    void SetUp() override { screens = std::make_unique<qor::test::wizard_screens>(back()); }
    // The screens were built on the back-end, so they are released here, before the fixture itself
    // is torn down.
    void TearDown() override { screens.reset(); }

    // Brings the back-end to a wizard step from which a test can start. The facts are applied
    // first, because a missing one would send the switch on a detour; the two assertions prove
    // that the requested step was reached directly. A failed ASSERT returns from this helper only,
    // so the calling test still runs on with the failure recorded.
    void stand_on(RUN_QOR_STATE step, qor::speaker_profile const* current = nullptr) {
        qor::test::everything_there().apply(back());
        back().set_current_run_qor_state(step, current);
        ASSERT_EQ(name(back().get_run_qor_state()), name(step));
        ASSERT_FALSE(back().get_detour().active);
    }

    std::unique_ptr<qor::test::wizard_screens> screens;
};

// SPEAKER_PROFILES, LEVELS and TARGETS show a successor of their own: LEVELS with profile 1 stays
// on LEVELS but moves to profile 2, and TARGETS does the same. The other rows land on LEVELS,
// which is where the progress customizing_levels of the current profile points.
TEST_F(back_end_switching, continue_from_every_step_outside_a_detour) {
    using S = RUN_QOR_STATE;
    struct row {
        RUN_QOR_STATE from;
        RUN_QOR_STATE to;
        int profile_after;
    };
    // Profile 1 is at the levels, profile 2 is done; profile 1 is the current one.
    const row rows[] = {
        {S::DISCOVERY, S::LEVELS, 1},         {S::RECONNECTING_TO, S::LEVELS, 1},
        {S::CONNECTING, S::LEVELS, 1},        {S::CALCULATING, S::LEVELS, 1},
        {S::OPENING_FILE, S::LEVELS, 1},      {S::UPLOAD, S::LEVELS, 1},
        {S::CONFIGURATION, S::LEVELS, 1},     {S::MICROPHONE_SELECTION, S::LEVELS, 1},
        {S::MEASUREMENT, S::LEVELS, 1},       {S::MEASUREMENT_REVIEW, S::LEVELS, 1},
        {S::SPEAKER_PROFILES, S::SPEAKER_ENABLES, 1}, {S::SPEAKER_ENABLES, S::LEVELS, 1},
        {S::LEVELS, S::LEVELS, 2},            {S::TARGETS, S::TARGETS, 2},
        {S::REVIEW, S::LEVELS, 1},            {S::PHASE_ADJUST, S::LEVELS, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(name(r.from));
        stand_on(r.from, profile(1));
        // Set after stand_on, so that neither the applied facts nor the entering of the step can
        // replace it. insert_or_assign overwrites an entry that is already there, where a plain
        // insert would keep the old value.
        back().get_file().profile_progress.insert_or_assign(profile(1), progress::customizing_levels);
        back().next_screen();
        EXPECT_EQ(name(back().get_run_qor_state()), name(r.to));
        EXPECT_EQ(back().get_file().current_profile, profile(r.profile_after));
        EXPECT_FALSE(back().get_detour().active);
    }
}

TEST_F(back_end_switching, back_from_every_step_outside_a_detour_goes_to_the_launch_screen) {
    // Walks the steps by number, which relies on the enumerators running from 0 to PHASE_ADJUST
    // without gaps. A step added after PHASE_ADJUST is not reached unless this bound moves with
    // it.
    for (int s = 0; s <= static_cast<int>(RUN_QOR_STATE::PHASE_ADJUST); ++s) {
        const auto step = static_cast<RUN_QOR_STATE>(s);
        SCOPED_TRACE(name(step));
        stand_on(step);
        back().previous_screen();
        EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
        EXPECT_EQ(back().get_current_screen(), back().get_launch_screen());
        EXPECT_EQ(name(back().get_run_qor_state()), name(step)) << "the wizard step stays for the next visit";
    }
}

// The progress of the current profile alone selects the step. The row with 42 stands for a value
// outside the listed stages: it ends at REVIEW just as 7 does, rather than leaving the step where
// it was.
TEST_F(back_end_switching, the_document_progress_picks_the_step) {
    using S = RUN_QOR_STATE;
    struct row {
        int progress_value;
        RUN_QOR_STATE step;
    };
    // Each with everything else present, so no detour; the calculate stage reviews only once
    // the calculation is done (a detour through CALCULATING).
    const row rows[] = {{0, S::CONFIGURATION},      {1, S::MEASUREMENT}, {2, S::SPEAKER_PROFILES},
                        {3, S::SPEAKER_ENABLES},    {4, S::LEVELS},      {5, S::TARGETS},
                        {6, S::CALCULATING},        {7, S::REVIEW},      {42, S::REVIEW}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.progress_value);
        // No row expects UPLOAD, so a call that did nothing could not pass for a right answer.
        stand_on(S::UPLOAD, profile(1));
        back().get_file().profile_progress.insert_or_assign(profile(1), static_cast<progress>(r.progress_value));
        // Profile 2 is done in every row while profile 1 varies, so a result taken from the wrong
        // profile would show up as the same step each time.
        back().get_file().profile_progress.insert_or_assign(profile(2), progress::done);
        back().set_current_ui_state_by_file();
        EXPECT_EQ(name(back().get_run_qor_state()), name(r.step));
        EXPECT_EQ(back().get_file().current_profile, profile(1));
    }
    // Without a current profile, or with one the document does not list: the review.
    for (auto* current : {static_cast<qor::speaker_profile const*>(nullptr), profile(3)}) {
        stand_on(S::UPLOAD);
        // Written straight into the document instead of through the step switch, so that
        // set_current_ui_state_by_file is the first to deal with a null or unlisted profile.
        back().get_file().current_profile = current;
        back().set_current_ui_state_by_file();
        EXPECT_EQ(name(back().get_run_qor_state()), name(S::REVIEW));
    }
}

TEST_F(back_end_switching, two_profiles_pass_through_levels_then_targets_then_ask_for_the_review) {
    using S = RUN_QOR_STATE;
    const wizard_facts facts{true, true, true, true, {progress::customizing_levels, progress::customizing_levels}};
    facts.apply(back());
    // Starts with profile 2 as the current one on purpose: the first Continue must go back to
    // profile 1, which shows that a per-profile pass begins at the first profile and not at the
    // current one.
    back().set_current_run_qor_state(S::SPEAKER_ENABLES, profile(2));
    struct seen {
        RUN_QOR_STATE step;
        qor::speaker_profile const* current;
        int screen_activations;
    };
    // Five Continues in order: LEVELS for profiles 1 and 2, TARGETS for profiles 1 and 2, then the
    // review, which is diverted to CALCULATING. The last column is the running count for that
    // step's screen, so the second LEVELS entry expects 2: a change of profile activates the same
    // screen again.
    const seen expected[] = {{S::LEVELS, profile(1), 1},     {S::LEVELS, profile(2), 2},
                             {S::TARGETS, profile(1), 1},    {S::TARGETS, profile(2), 2},
                             {S::CALCULATING, profile(1), 1}};
    for (const auto& e : expected) {
        back().next_screen();
        EXPECT_EQ(name(back().get_run_qor_state()), name(e.step));
        EXPECT_EQ(back().get_file().current_profile, e.current);
        EXPECT_EQ((*screens)[e.step].activations, e.screen_activations) << name(e.step);
    }
    // One deactivation comes from the change from profile 1 to profile 2, the other from leaving
    // for TARGETS.
    EXPECT_EQ((*screens)[S::LEVELS].deactivations, 2) << "re-entered for the second profile";
    EXPECT_TRUE(back().get_detour().active);
    EXPECT_EQ(name(back().get_detour().origin), name(S::REVIEW));
}

TEST_F(back_end_switching, without_profiles_the_per_profile_steps_go_on_to_the_review) {
    using S = RUN_QOR_STATE;
    for (auto from : {S::SPEAKER_ENABLES, S::LEVELS, S::TARGETS}) {
        SCOPED_TRACE(name(from));
        stand_on(from);
        // Emptied only after stand_on, which needs the full facts to reach the step. With no
        // profile to pass through, neither LEVELS nor TARGETS is shown on the way, whichever of
        // the three steps it starts from.
        back().get_file().profile_progress = {};
        back().next_screen();
        EXPECT_EQ(name(back().get_run_qor_state()), name(S::CALCULATING)) << "the review calculates first";
        EXPECT_EQ(name(back().get_detour().origin), name(S::REVIEW));
        // The round ends inside a detour with a document that has no profiles, so the document is
        // reset before stand_on prepares the next round.
        back().reset_file();
    }
}

// The busy flag stays set to the end of the test. The first group of requests must leave no trace:
// no signal, no callback, no change of mode, step or screen. The quick-measure step after it must
// get through the same busy screen.
TEST_F(back_end_switching, a_busy_screen_drops_mode_and_wizard_requests_but_not_the_other_modes_steps) {
    using S = RUN_QOR_STATE;
    stand_on(S::LEVELS, profile(1));
    auto& levels = (*screens)[S::LEVELS];
    levels.set_busy(true);
    // Created after stand_on and set_busy, so that signals from the setup do not spoil the
    // expected total of zero.
    all_signals emitted(&back());
    int completions = 0;
    int commits = 0;
    back().set_current_state(APP_STATE::LAUNCH, [&] { ++completions; });
    back().set_current_ui_state(APP_STATE::LAUNCH);
    back().set_current_run_qor_state(S::TARGETS, nullptr);
    back().next_screen();
    back().previous_screen();
    back().set_current_ui_state_by_file();
    back().new_file_clicked();
    back().commit_screen([&] { ++commits; });
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(emitted.total(), 0);
    EXPECT_EQ(back().get_current_state(), APP_STATE::RUN_QOR);
    EXPECT_EQ(name(back().get_run_qor_state()), name(S::LEVELS));
    EXPECT_EQ(back().get_current_screen(), &levels);
    EXPECT_EQ(levels.deactivations, 0);
    EXPECT_EQ(levels.commit_requests, 0) << "a busy screen is not even asked";

    // This comes after the check for zero signals, since the switch does take effect. It changes
    // the mode along with the step and deactivates the levels screen although that is still busy.
    back().set_current_quick_measure_state(QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::CONNECTING);
    EXPECT_EQ(back().get_current_state(), APP_STATE::QUICK_MEASURE);
    EXPECT_EQ(back().get_quick_measure_state(), QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::CONNECTING);
    EXPECT_EQ(back().get_current_screen(), back().get_run_quick_measure_controller()->get_connecting_screen());
    EXPECT_EQ(levels.deactivations, 1);
}

// Each request is made while the levels screen holds commits. The screen keeps the continuation it
// was given, nothing changes until the test calls it, and only then do the switch and its
// completion happen.
TEST_F(back_end_switching, a_screen_that_takes_the_switch_over_gets_it_only_through_the_continuation) {
    using S = RUN_QOR_STATE;
    struct row {
        const char* what;
        std::function<void(qor3_qml_cpp::back_end_base&, int&)> request;
        APP_STATE mode;
        RUN_QOR_STATE step;
        // How often the completion has run after the continuation. The wizard step takes no
        // completion, so its row expects 0.
        int completions;
    };
    const row rows[] = {
        {"a mode switch with its completion",
         [](qor3_qml_cpp::back_end_base& b, int& done) { b.set_current_state(APP_STATE::LAUNCH, [&done] { ++done; }); },
         APP_STATE::LAUNCH, S::LEVELS, 1},
        {"a wizard step", [](qor3_qml_cpp::back_end_base& b, int&) { b.set_current_run_qor_state(S::TARGETS, nullptr); },
         APP_STATE::RUN_QOR, S::TARGETS, 0},
        {"a committed action",
         [](qor3_qml_cpp::back_end_base& b, int& done) { b.commit_screen([&done] { ++done; }); }, APP_STATE::RUN_QOR,
         S::LEVELS, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        stand_on(S::LEVELS, profile(1));
        auto& levels = (*screens)[S::LEVELS];
        levels.hold_commits = true;
        // The counter carries over from earlier rows, so the check compares with its value before
        // the request instead of with zero.
        const int deactivations = levels.deactivations;
        int completions = 0;
        // The request's lambdas keep a reference to the local counter beyond this call. That holds
        // because the continuation runs within the same round of the loop, while the counter still
        // exists.
        r.request(back(), completions);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(back().get_current_screen(), &levels) << "nothing moves before the screen agrees";
        EXPECT_EQ(levels.deactivations, deactivations);
        ASSERT_TRUE(levels.held);
        // Holding is switched off before the continuation runs, so that a screen asked again
        // during the switch would not keep it back a second time.
        levels.hold_commits = false;
        // Taking the continuation out leaves held empty, so the assertion on it in the next row
        // can only be met by a new hold. It also keeps the callable alive in a local while it
        // runs.
        auto continuation = std::exchange(levels.held, nullptr);
        continuation();
        EXPECT_EQ(completions, r.completions);
        EXPECT_EQ(back().get_current_state(), r.mode);
        EXPECT_EQ(name(back().get_run_qor_state()), name(r.step));
    }
}

TEST_F(back_end_switching, closing_is_final_and_silent) {
    using S = RUN_QOR_STATE;
    stand_on(S::LEVELS, profile(1));
    auto& levels = (*screens)[S::LEVELS];
    // Attached before the switch to CLOSING, so the zero total further down covers the closing
    // itself as well as the requests after it.
    all_signals emitted(&back());
    back().set_current_state(APP_STATE::CLOSING, nullptr);
    EXPECT_EQ(back().get_current_state(), APP_STATE::CLOSING);
    EXPECT_EQ(back().get_current_screen(), nullptr);
    EXPECT_EQ(levels.deactivations, 1);
    back().set_current_ui_state(APP_STATE::LAUNCH);
    int completions = 0;
    back().set_current_state(APP_STATE::LAUNCH, [&] { ++completions; });
    back().set_current_run_qor_state(S::TARGETS, nullptr);
    back().next_screen();
    back().previous_screen();
    // The steps of other modes get past a busy screen, but not past CLOSING: mode and
    // quick-measure step both stay as they were.
    back().set_current_quick_measure_state(QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::CONNECTING);
    back().set_current_data_terminal_state(qor3_qml_cpp::DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE::CONNECTING);
    EXPECT_EQ(emitted.total(), 0);
    EXPECT_EQ(back().get_current_state(), APP_STATE::CLOSING);
    EXPECT_EQ(back().get_current_screen(), nullptr);
    EXPECT_EQ(name(back().get_run_qor_state()), name(S::LEVELS));
    EXPECT_EQ(back().get_quick_measure_state(), QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE::DISCOVERY);
    EXPECT_EQ(levels.activations, 1);
    EXPECT_EQ(completions, 0) << "a switch that does not happen runs no completion";
}

TEST_F(back_end_switching, grid_zoom_moves_in_steps_of_15_between_70_and_280_and_is_stored) {
    QSignalSpy changed(&back(), &qor3_qml_cpp::back_end_base::grid_zoom_changed);
    ASSERT_EQ(back().get_grid_zoom(), 100);
    // From 100, twelve steps of 15 reach exactly 280 (100 + 180). The remaining eight calls meet
    // the limit and must not emit the signal, hence 12 changes from 20 calls.
    for (int i = 0; i < 20; ++i) {
        back().increase_grid_zoom();
    }
    EXPECT_EQ(back().get_grid_zoom(), 280);
    EXPECT_EQ(changed.count(), 12);
    std::ifstream stored(config_path("app_settings.json"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(nlohmann::json::parse(stored).at("grid_zoom"), 280);

    // From 280, fourteen steps reach exactly 70 (280 - 210), and the last six calls change
    // nothing. The spy was not cleared, so its count goes on from 12 to 26.
    for (int i = 0; i < 20; ++i) {
        back().decrease_grid_zoom();
    }
    EXPECT_EQ(back().get_grid_zoom(), 70);
    EXPECT_EQ(changed.count(), 12 + 14);
    // A second stream is opened because the first one has already read the file as it was at 280.
    std::ifstream again(config_path("app_settings.json"));
    EXPECT_EQ(nlohmann::json::parse(again).at("grid_zoom"), 70);
}

TEST_F(back_end_switching, entering_a_step_once_every_profile_is_past_the_configuration_writes_the_auto_save) {
    using S = RUN_QOR_STATE;
    qor::test::install_document_family();
    back().get_file() = qor::file(qor::test::make_document(2, 2, 1, 8));
    back().set_connection(std::make_shared<qor::connection_holder>());
    // A reference, not a copy: the progress set through it, here and between the two step
    // switches, has to reach the back-end's own document.
    auto& doc = back().get_file();
    // Clears whatever progress the made document brought along, so the two entries below are the
    // only ones the auto-save condition can look at.
    doc.profile_progress = {};
    doc.profile_progress.insert_or_assign(profile(1), progress::measuring);
    doc.profile_progress.insert_or_assign(profile(2), progress::customizing_context);

    // Profile 1 is already measuring, so it is profile 2 alone that holds the auto-save back.
    back().set_current_run_qor_state(S::LEVELS, nullptr);
    EXPECT_FALSE(back().get_file_manager().has_auto_save()) << "one profile is still being configured";

    doc.profile_progress.insert_or_assign(profile(2), progress::customizing_mappings);
    back().set_current_run_qor_state(S::TARGETS, nullptr);
    EXPECT_TRUE(back().get_file_manager().has_auto_save());
    // Looks for the file on disk in addition to the file manager's own answer.
    EXPECT_TRUE(std::filesystem::exists(config_path("auto_save.qor3")));
}

}  // namespace

namespace {

// An action connected to a tool's step switches both the mode and the step when invoked, with the
// type of the step deciding the mode. Invoking the firmware action twice gives two mode signals
// but one step signal, as the step is already CONNECTING the second time.
TEST_F(back_end_switching, a_tools_step_switch_tells_its_step_only_on_a_change_and_the_mode_every_time) {
    using FU = qor3_qml_cpp::FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE;
    using PT = qor3_qml_cpp::PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE;
    QSignalSpy mode(&back(), &qor3_qml_cpp::back_end_base::current_state_changed);
    QSignalSpy step(&back(), &qor3_qml_cpp::back_end_base::current_firmware_update_state_changed);
    qor3_qml_cpp::qaction firmware;
    qor3_qml_cpp::qaction pairing;
    back().connect_action(firmware, FU::CONNECTING);
    back().connect_action(pairing, PT::PAIRING_TOOL);

    firmware.invoke_action();
    EXPECT_EQ(back().get_current_state(), APP_STATE::FIRMWARE_UPDATE);
    EXPECT_EQ(back().get_firmware_update_state(), FU::CONNECTING);
    EXPECT_EQ(back().get_current_screen(), back().get_firmware_update_controller()->get_connecting_screen());
    firmware.invoke_action();
    EXPECT_EQ(mode.count(), 2) << "the mode is told every time";
    EXPECT_EQ(step.count(), 1) << "the step only when it changed";

    // Goes directly from one tool to another, without passing through the launch screen.
    pairing.invoke_action();
    EXPECT_EQ(back().get_current_state(), APP_STATE::PAIRING_TOOL);
    EXPECT_EQ(back().get_current_screen(), back().get_pairing_tool_controller()->get_pairing_tool_screen());
}

}  // namespace
