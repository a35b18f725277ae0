// The quick measure screen over a scripted procedure: the set-up, the buttons through a run,
// the snapshot numbering, the chart's top, the profile and speaker choice, the error prompts
// and leaving the screen while it measures.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

#include "foundation/speaker_model.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "screens/tools/tool_screen_fixture.h"
#include "ui/screens/tools/qquick_measure_screen.h"
#include "ui/shell/qrun_quick_measure_controller.h"

namespace {

using qor::basic_speaker;
using qor::basic_speaker_profile;
using qor3_qml_cpp::qquick_measure_screen;
using QM = qor3_qml_cpp::QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;

// Whether Start, Stop, Pin and Clear Snapshot are enabled.
struct buttons {
    // The order of the members is the order of the values in every expected set below, so `{false,
    // true, false, false}` means that Stop alone is enabled. The defaulted comparison lets one
    // check cover all four.
    bool start, stop, pin, clear;
    bool operator==(const buttons&) const = default;
};

// GoogleTest uses this to print a failed comparison with the buttons' names; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const buttons& b) {
    return os << "start " << b.start << " stop " << b.stop << " pin " << b.pin << " clear " << b.clear;
}

class quick_measure_screen : public qor::test::tool_screen_test {
protected:
    quick_measure_screen() {
        // Two profiles: the first with two speakers and the processing switch, the second with
        // the subwoofer alone and no switch.
        quick.profiles = {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2};
        // The speakers are looked up by the address of the profile, so the keys have to be the
        // same shared objects as in the list above.
        quick.speakers[&basic_speaker_profile::profile1] = {basic_speaker::left(), basic_speaker::right()};
        quick.speakers[&basic_speaker_profile::profile2] = {basic_speaker::subwoofer()};
        quick.processing = {&basic_speaker_profile::profile1};
    }

    qquick_measure_screen& screen() {
        return *back().get_run_quick_measure_controller()->get_quick_measure_screen();
    }

    // Ends while the preparation is still pending, which leaves the screen busy and lets a test
    // report either success or an error.
    void enter() {
        connect_device();
        back().set_current_quick_measure_state(QM::QUICK_MEASURE);
        settle();
        ASSERT_EQ(back().get_current_screen(), &screen());
    }
    // Goes on from `enter()` to the point where the user can act. The inner wrapper is needed
    // because a fatal failure in `enter()` would otherwise not stop this helper.
    void enter_prepared() {
        ASSERT_NO_FATAL_FAILURE(enter());
        quick.prepared();
        settle();
        ASSERT_TRUE(screen().get_interaction_enabled());
    }
    // Needs a prepared screen with Start enabled. It returns with the task running but without any
    // result, so Pin is still off.
    void start_measuring() {
        screen().get_start_button()->invoke_action();
        settle();
        ASSERT_TRUE(quick.running);
    }
    // Reports one measurement with this level and waits until the screen has taken it.
    void result(double level) {
        quick.result(level);
        settle();
    }

    // The values must be listed in the order of the struct's members, as nothing but the position
    // ties them together.
    buttons now() {
        auto& s = screen();
        return {s.get_start_button()->get_enabled(), s.get_stop_button()->get_enabled(),
                s.get_pin_button()->get_enabled(), s.get_clear_snapshot_button()->get_enabled()};
    }
};

TEST_F(quick_measure_screen, the_buttons_follow_the_run_and_pin_waits_for_a_result) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_TRUE(screen().get_busy());
    EXPECT_EQ(quick.calls, (std::vector<std::string>{"prepare"}));
    // Until the preparation has ended there is no profile to choose and nothing to start, so every
    // control is off and the processing switch is hidden.
    EXPECT_EQ(now(), (buttons{false, false, false, false}));
    EXPECT_FALSE(screen().get_profile()->get_enabled());
    EXPECT_FALSE(screen().get_apply_processing()->get_visible());

    quick.prepared();
    settle();
    EXPECT_FALSE(screen().get_busy());
    EXPECT_EQ(now(), (buttons{true, false, false, false}));
    EXPECT_TRUE(screen().get_profile()->get_enabled());
    EXPECT_TRUE(screen().get_speaker()->get_enabled());

    ASSERT_NO_FATAL_FAILURE(start_measuring());
    // The script records the whole choice: profile, speaker, and "plain" or "processed" for the
    // processing switch.
    EXPECT_EQ(quick.calls.back(), "start Profile 1 Front Left plain");
    EXPECT_EQ(now(), (buttons{false, true, false, false}));
    // The choice is locked during a run, so the results cannot end up under another profile or
    // speaker than the one started.
    EXPECT_FALSE(screen().get_profile()->get_enabled());
    EXPECT_FALSE(screen().get_apply_processing()->get_enabled());

    result(70);
    EXPECT_EQ(now(), (buttons{false, true, true, true}));

    screen().get_stop_button()->invoke_action();
    // Checked before the task's end is delivered. Stop has been used and Start would overlap the
    // old run, so for this moment all four are off.
    EXPECT_EQ(now(), (buttons{false, false, false, false}));
    settle();
    // The task's end gives Start back; Pin and Clear wait for the next run's first result.
    EXPECT_EQ(now(), (buttons{true, false, false, false}));
    EXPECT_TRUE(screen().get_profile()->get_enabled());
    EXPECT_TRUE(screen().get_apply_processing()->get_enabled());

    ASSERT_NO_FATAL_FAILURE(start_measuring());
    // The 70 from the first run must not count here: there is nothing of this run to pin until its
    // own first result arrives.
    EXPECT_EQ(now(), (buttons{false, true, false, false}));
    result(71);
    EXPECT_EQ(now(), (buttons{false, true, true, true}));
}

TEST_F(quick_measure_screen, snapshots_are_numbered_on_and_the_live_curve_moves_past_them) {
    ASSERT_NO_FATAL_FAILURE(enter_prepared());
    ASSERT_NO_FATAL_FAILURE(start_measuring());
    result(70);
    EXPECT_EQ(screen().live_curve_name(), "Curve 1");
    // Made after the first result, so it sees only what the steps below do to the legend.
    QSignalSpy legend_changes(screen().get_legend(), &qor3_qml_cpp::qgraph_legend::legend_changed);

    // One button press with the state expected after it: the legend's names, the numbers of the
    // snapshots drawn and the name of the live curve.
    struct step {
        const char* action;
        QStringList legend;
        std::vector<int> shown;
        const char* live;
    };
    // Clear takes away the newest snapshot, and a number is never given out twice within a visit.
    // After Snapshot 2 is cleared, the next pin becomes Snapshot 3 and the live curve moves to
    // Curve 4. Clearing everything leaves the live curve at 4, so numbering would go on from
    // there.
    const step steps[] = {
        {"clear", {}, {}, "Curve 1"},  // nothing pinned yet: nothing happens
        {"pin", {"Snapshot 1"}, {1}, "Curve 2"},
        {"pin", {"Snapshot 1", "Snapshot 2"}, {1, 2}, "Curve 3"},
        {"clear", {"Snapshot 1"}, {1}, "Curve 3"},
        {"pin", {"Snapshot 1", "Snapshot 3"}, {1, 3}, "Curve 4"},
        {"clear", {"Snapshot 1"}, {1}, "Curve 4"},
        {"clear", {}, {}, "Curve 4"},
        {"clear", {}, {}, "Curve 4"},
    };
    int expected_changes = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.action);
        // Taken before the press, to tell whether this step is expected to change the legend.
        const QStringList before = screen().get_legend()->get_names();
        if (std::string(s.action) == "pin") {
            screen().get_pin_button()->invoke_action();
        } else {
            screen().get_clear_snapshot_button()->invoke_action();
        }
        // A new result after each press makes sure that redrawing the live curve disturbs neither
        // the snapshots nor the legend.
        result(70);
        // The legend may signal only when its names change. Of the eight steps the first and the
        // last clear nothing, so the count ends at 6.
        expected_changes += before != s.legend ? 1 : 0;
        EXPECT_EQ(screen().get_legend()->get_names(), s.legend);
        EXPECT_EQ(screen().shown_snapshots(), s.shown);
        EXPECT_EQ(screen().live_curve_name(), s.live);
        EXPECT_EQ(legend_changes.count(), expected_changes);
    }
}

TEST_F(quick_measure_screen, the_level_sets_the_chart_top_and_the_shown_sensitivity) {
    struct row {
        double level;
        double top;
    };
    // The rows agree with the level plus 15, raised to the next multiple of ten: 72.4 gives 87.4
    // and so 90. The pairs around 65 and 85 probe the edge: 65 gives exactly 80 and stays there.
    // The last row shows that levels below zero go up as well, from -25 to -10.
    for (const row& r : {row{72.4, 90}, row{65, 80}, row{64.9, 80}, row{85, 100}, row{84.9, 100}, row{0, 20},
                        row{-25, -10}}) {
        EXPECT_DOUBLE_EQ(qquick_measure_screen::chart_top_for(r.level), r.top) << r.level;
    }

    ASSERT_NO_FATAL_FAILURE(enter_prepared());
    // Before any result the level is 0, which the view hides.
    EXPECT_EQ(screen().get_sensitivity(), 0.0);
    ASSERT_NO_FATAL_FAILURE(start_measuring());
    QSignalSpy changes(&screen(), &qquick_measure_screen::sensitivity_changed);
    // One result has to give one change signal, with the level passed on unrounded.
    result(72.4);
    EXPECT_DOUBLE_EQ(screen().get_sensitivity(), 72.4);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(quick_measure_screen, switching_profile_takes_its_first_speaker_and_decides_the_processing_switch) {
    ASSERT_NO_FATAL_FAILURE(enter_prepared());
    auto& s = screen();
    EXPECT_EQ(s.get_profile()->values(), (QStringList{"Profile 1", "Profile 2"}));
    EXPECT_TRUE(s.get_profile()->get_visible());
    // The speakers are those of the first profile, which is chosen without any action by the user.
    EXPECT_EQ(s.get_speaker()->values(), (QStringList{"Front Left", "Front Right"}));
    EXPECT_TRUE(s.get_speaker()->get_visible());
    EXPECT_TRUE(s.get_apply_processing()->get_visible());
    EXPECT_TRUE(s.get_apply_processing()->get_enabled());

    // Both settings are moved away from their defaults first, so that the checks after the switch
    // prove a reset and not just an untouched start value.
    s.get_speaker()->set_index(1);
    s.get_apply_processing()->set_value(true);
    s.get_profile()->set_index(1);
    // One speaker: the selector reports itself hidden; no switch: it is hidden and off.
    EXPECT_EQ(s.get_speaker()->values(), (QStringList{"Subwoofer"}));
    EXPECT_EQ(s.get_speaker()->index(), 0);
    EXPECT_FALSE(s.get_speaker()->get_visible());
    EXPECT_FALSE(s.get_apply_processing()->get_visible());
    EXPECT_FALSE(s.get_apply_processing()->value());
    ASSERT_NO_FATAL_FAILURE(start_measuring());
    // The processing that was turned on for the first profile must not reach the procedure now
    // that its switch is hidden.
    EXPECT_EQ(quick.calls.back(), "start Profile 2 Subwoofer plain");
    s.get_stop_button()->invoke_action();
    settle();
    // The end of a run normally enables the switch again, but not for a profile that has no
    // processing.
    EXPECT_FALSE(s.get_apply_processing()->get_enabled());

    s.get_profile()->set_index(0);
    EXPECT_TRUE(s.get_speaker()->get_visible());
    // The earlier choice of the second speaker is not remembered: coming back starts at the first
    // one again.
    EXPECT_EQ(s.get_speaker()->index(), 0);
    EXPECT_TRUE(s.get_apply_processing()->get_visible());
    s.get_speaker()->set_index(1);
    s.get_apply_processing()->set_value(true);
    ASSERT_NO_FATAL_FAILURE(start_measuring());
    // The counterpart to the "plain" starts: the second speaker and the processing switch both
    // reach the procedure.
    EXPECT_EQ(quick.calls.back(), "start Profile 1 Front Right processed");
}

TEST_F(quick_measure_screen, errors_offer_retry_and_cancel_but_error_2_cancel_only) {
    struct row {
        int err;
        QString message;
        QStringList buttons;
    };
    // The last row is a code without a text of its own. It still has to open a prompt with both
    // answers, though with an empty message.
    const row rows[] = {
        {0, "Lost connection to device. Check network connections.", {"Retry", "Cancel"}},
        {1, "QOR could not complete measuring due to a critical audio problem.", {"Retry", "Cancel"}},
        {2, "Selected device does not support Quick Measure.", {"Cancel"}},
        {7, "", {"Retry", "Cancel"}},
    };
    ASSERT_NO_FATAL_FAILURE(enter_prepared());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.err);
        // Each row starts a new run, which works only because the Cancel at the end of the row
        // before has given Start back.
        ASSERT_NO_FATAL_FAILURE(start_measuring());
        quick.on_error(static_cast<qor::quick_measurement_proc::err_t>(r.err));
        settle();
        ASSERT_TRUE(prompt().get_active());
        EXPECT_EQ(prompt().get_title(), "Error");
        EXPECT_EQ(prompt().get_message(), r.message);
        EXPECT_EQ(prompt_buttons(), r.buttons);
        EXPECT_FALSE(screen().get_stop_button()->get_enabled());
        // Retry closes the prompt and resumes, so the same error is reported once more to try
        // Cancel on it too. Where Retry is not offered, the first prompt is still open for Cancel.
        if (r.buttons.contains("Retry")) {
            ASSERT_TRUE(answer("Retry"));
            EXPECT_EQ(quick.calls.back(), "resume");
            quick.on_error(static_cast<qor::quick_measurement_proc::err_t>(r.err));
            settle();
        }
        ASSERT_TRUE(answer("Cancel"));
        EXPECT_EQ(quick.calls.back(), "cancel");
        EXPECT_FALSE(quick.running);
        // The task's end gives the screen back to the user.
        EXPECT_TRUE(screen().get_start_button()->get_enabled());
        // After a successful preparation Cancel ends only the run and the user stays on the
        // screen. A failed set-up is different, as the next test shows.
        EXPECT_EQ(back().get_current_state(), APP_STATE::QUICK_MEASURE);
    }
}

TEST_F(quick_measure_screen, a_set_up_that_fails_and_is_cancelled_cleans_up_and_returns_to_launch) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // Reported before `prepared()`, so there is no usable screen to return to and Cancel has to
    // lead out of the mode.
    quick.on_error(qor::quick_measurement_proc::not_supported);
    settle();
    ASSERT_TRUE(answer("Cancel"));
    // Leaving asks for the clean-up; the launch screen comes only after it.
    EXPECT_EQ(quick.calls, (std::vector<std::string>{"prepare", "cancel", "cancel", "cleanup"}));
    EXPECT_EQ(back().get_current_state(), APP_STATE::QUICK_MEASURE);
    // This report is what releases the waiting switch. Without it the application would stay in
    // the quick measure mode.
    quick.cleaned_up();
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(quick.destroyed, 1);
}

TEST_F(quick_measure_screen, a_device_without_profiles_offers_nothing_to_start) {
    // Has to come before `enter()`, because the constructor has already filled in two profiles.
    quick.profiles.clear();
    ASSERT_NO_FATAL_FAILURE(enter());
    quick.prepared();
    settle();
    EXPECT_FALSE(screen().get_busy());
    EXPECT_FALSE(screen().get_profile()->get_visible());
    EXPECT_FALSE(screen().get_start_button()->get_enabled());
    EXPECT_FALSE(screen().get_apply_processing()->get_visible());
    // The preparation itself succeeded, so this prompt comes from the empty list and not from a
    // reported error. It only informs, hence the single OK.
    ASSERT_TRUE(prompt().get_active());
    EXPECT_EQ(prompt().get_message(), "Selected device does not support Quick Measure.");
    EXPECT_EQ(prompt_buttons(), QStringList{"OK"});
    ASSERT_TRUE(answer("OK"));
    // Pressing Start in spite of its disabled state must not reach the procedure.
    screen().get_start_button()->invoke_action();
    settle();
    EXPECT_FALSE(quick.called("start Profile 1 Front Left plain"));
}

TEST_F(quick_measure_screen, leaving_while_measuring_cancels_cleans_up_and_only_then_switches) {
    ASSERT_NO_FATAL_FAILURE(enter_prepared());
    ASSERT_NO_FATAL_FAILURE(start_measuring());
    result(70);
    // Leaves a snapshot behind, so that the checks on the empty legend further down have something
    // to prove.
    screen().get_pin_button()->invoke_action();
    int completions = 0;
    back().set_current_state(APP_STATE::LAUNCH, [&] { ++completions; });
    EXPECT_TRUE(screen().get_busy());
    settle();
    // By now the cancel has been delivered and the clean-up asked for. The mode, the completion
    // and the procedure all have to wait for its answer.
    EXPECT_EQ(quick.calls.back(), "cleanup");
    EXPECT_EQ(back().get_current_state(), APP_STATE::QUICK_MEASURE);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(quick.destroyed, 0);

    quick.cleaned_up();
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    // The completion runs once, together with the switch, and not already at the end of the
    // measuring task.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(quick.destroyed, 1);
    EXPECT_FALSE(screen().get_busy());
    EXPECT_FALSE(screen().get_interaction_enabled());
    EXPECT_TRUE(screen().get_legend()->get_names().isEmpty());
    EXPECT_TRUE(screen().shown_snapshots().empty());

    // What the old procedure still posts belongs to a visit that is over.
    quick.on_canceled();
    quick.result(75);
    settle();
    EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
    EXPECT_FALSE(screen().get_pin_button()->get_enabled());
    // The late 75 was dropped. Leaving keeps the last level of 70; it goes back to 0 with the next
    // visit.
    EXPECT_EQ(screen().get_sensitivity(), 70.0);
}

TEST_F(quick_measure_screen, a_new_visit_numbers_from_one_with_a_new_procedure) {
    ASSERT_NO_FATAL_FAILURE(enter_prepared());
    ASSERT_NO_FATAL_FAILURE(start_measuring());
    result(70);
    // Pinning twice without a new result in between is allowed and uses up numbers 1 and 2, so a
    // count carried over would make the next live curve "Curve 3".
    screen().get_pin_button()->invoke_action();
    screen().get_pin_button()->invoke_action();
    // The measurement is still running, so this only asks for the switch; the clean-up report
    // below completes it.
    back().set_current_state(APP_STATE::LAUNCH, nullptr);
    settle();
    quick.cleaned_up();
    settle();
    ASSERT_EQ(back().get_current_state(), APP_STATE::LAUNCH);

    ASSERT_NO_FATAL_FAILURE(enter_prepared());
    // A procedure serves one visit, so coming back builds a second one.
    EXPECT_EQ(quick.built, 2);
    EXPECT_EQ(screen().live_curve_name(), "Curve 1");
    EXPECT_EQ(screen().get_sensitivity(), 0.0);
}


// The older USB subwoofers offer their subwoofer also as "QOR on", played through the stored
// correction; the device cannot report one, so there is no switch for it.
TEST_F(quick_measure_screen, an_older_usb_subwoofer_offers_qor_on_by_its_label_and_no_processing_switch) {
    // Takes profiles and speakers from a real device model instead of the constructor's made-up
    // ones, so the labels checked below are the ones the model offers.
    auto context = qor::usb_subs::models().front()->pre_quick_measurement_commands().second;
    quick.profiles = context->get_profiles();
    quick.speakers.clear();
    quick.speakers[&basic_speaker_profile::profile1] = context->get_measured_speakers(&basic_speaker_profile::profile1);
    // Without an entry here no profile has the processing switch.
    quick.processing.clear();
    ASSERT_NO_FATAL_FAILURE(enter_prepared());
    auto& s = screen();
    // There are two entries, so the selector is shown, although both stand for the one subwoofer.
    EXPECT_EQ(s.get_speaker()->values(), (QStringList{"Subwoofer", "QOR on"}));
    EXPECT_TRUE(s.get_speaker()->get_visible());
    EXPECT_FALSE(s.get_apply_processing()->get_visible());
    s.get_speaker()->set_index(1);
    ASSERT_NO_FATAL_FAILURE(start_measuring());
    // The corrected playback is chosen through the speaker's label, so the processing part of the
    // call stays "plain".
    EXPECT_EQ(quick.calls.back(), "start Profile 1 QOR on plain");
}

}  // namespace
