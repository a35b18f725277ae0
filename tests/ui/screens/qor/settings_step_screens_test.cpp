// The Levels and Targets steps inside a real back-end over the room stand-in's two-profile
// document: leaving without edits switches at once, leaving after an edit writes the copy first,
// Continue always writes; what counts as an edit; a write with a continuation is made once; the
// first plot waits for every chart; a write that throws is reported and the step stays with the
// user's copy.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/qor/attached_chart.h"
#include "screens/qor/settings_step_fixture.h"
#include "ui/bindings/levels_model.h"
#include "ui/screens/qor/qlevels_screen.h"
#include "ui/screens/qor/qspeaker_enables_screen.h"
#include "ui/screens/qor/qspeaker_profiles_screen.h"
#include "ui/screens/qor/qtargets_screen.h"

namespace {

using qor::test::pump_until;
using qor3_qml_cpp::qlevels_screen;
using qor3_qml_cpp::qspeaker_enables_screen;
using qor3_qml_cpp::qspeaker_profiles_screen;
using qor3_qml_cpp::qtargets_screen;

// Edits the working copies of four settings steps and checks what reaches the document. Entering a
// step gives it a copy of its part of the document; a test changes the copy, then leaves through
// the wizard, presses Continue or calls request_commit() itself. A commit writes the document on
// the pool, so the tests wait with settle() or pump_until() before they read it, and until then
// look only at the step and the screen's state. A continuation given to request_commit() runs
// after a successful write.
class settings_steps : public qor::test::settings_step_test {
protected:
    qlevels_screen& levels() { return *wizard().get_levels_screen(); }
    qtargets_screen& targets() { return *wizard().get_targets_screen(); }
    qspeaker_profiles_screen& profiles() { return *wizard().get_speaker_profiles_screen(); }
    qspeaker_enables_screen& enables() { return *wizard().get_speaker_enables_screen(); }
};

TEST_F(settings_steps, leaving_without_edits_switches_at_once_and_after_an_edit_writes_the_copy_first) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    struct row {
        const char* name;
        RUN_QOR_STATE step;
        RUN_QOR_STATE leave_to;
        std::function<qor3_qml_cpp::qsettings_step_screen&()> screen;
        // The edit and the check are functions, not values, since the copy has to be looked up
        // after the step is entered and the document after the write.
        std::function<void()> edit;
        std::function<bool()> written;
    };
    auto* subwoofers = qor::basic_speaker::subwoofer()->combination();
    const std::vector<row> rows = {
        {"profiles", RUN_QOR_STATE::SPEAKER_PROFILES, RUN_QOR_STATE::LEVELS, [this]() -> auto& { return profiles(); },
         [this] { profiles().get_copy()->mapping.profile_names.at(second()) = "Salón Ü"; },
         [this] { return doc().speaker_mapping.profile_names.at(second()) == "Salón Ü"; }},
        {"enables", RUN_QOR_STATE::SPEAKER_ENABLES, RUN_QOR_STATE::LEVELS, [this]() -> auto& { return enables(); },
         [this, subwoofers] { enables().get_copy()->at(second()).at(subwoofers) = false; },
         [this, subwoofers] { return !doc().speaker_mapping.spkr_enables.at(second()).at(subwoofers); }},
        {"levels", RUN_QOR_STATE::LEVELS, RUN_QOR_STATE::TARGETS, [this]() -> auto& { return levels(); },
         [this] { levels().get_copy()->levels.reference_level.db_offset = 2.5; },
         [this] { return doc().levels.at(first()).reference_level.db_offset == 2.5; }},
        {"targets", RUN_QOR_STATE::TARGETS, RUN_QOR_STATE::LEVELS, [this]() -> auto& { return targets(); },
         [this] { targets().get_copy()->customization.room_curve.room_gain_level = 3.0; },
         [this] { return doc().target_customizations_map.at(first()).room_curve.room_gain_level == 3.0; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(enter(r.step));
        back().set_current_run_qor_state(r.leave_to, nullptr);
        // No settle() before this check: with nothing to write, the move is complete when the call
        // returns.
        EXPECT_TRUE(at(r.leave_to, first()));
        EXPECT_FALSE(r.screen().has_pending_commit());
        // False here shows that the document did not hold the edited value beforehand, so the true
        // at the end of the row can only come from the write.
        EXPECT_FALSE(r.written());

        ASSERT_NO_FATAL_FAILURE(enter(r.step));
        r.edit();
        back().set_current_run_qor_state(r.leave_to, nullptr);
        // The document is being written: only the step is read.
        EXPECT_EQ(back().get_run_qor_state(), r.step) << "the switch waits for the write";
        EXPECT_TRUE(r.screen().get_busy());
        EXPECT_EQ(r.screen().get_state(), screen_state::working);
        ASSERT_TRUE(settle(r.screen()));
        EXPECT_TRUE(at(r.leave_to, first()));
        EXPECT_TRUE(r.written());
    }
}

// The way through two profiles is Levels first, Levels second, Targets first, Targets second; each
// Continue commits the current profile and moves one place on. The progress values follow the
// writes, one profile at a time.
TEST_F(settings_steps, continue_always_writes_and_then_moves_on_per_profile) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::LEVELS));
    EXPECT_EQ(levels().get_continue_button()->get_text(), "Continue");
    EXPECT_TRUE(levels().get_continue_button()->get_enabled());
    // Nothing has been edited, yet the press starts a write: Continue takes the shown values as
    // accepted, which merely leaving the step does not do.
    levels().get_continue_button()->invoke_action();
    EXPECT_TRUE(levels().get_busy());
    EXPECT_FALSE(levels().get_continue_button()->get_enabled());
    // at() also requires that no screen is committing, so profile_progress is read below only
    // after the write has ended.
    ASSERT_TRUE(pump_until([&] { return at(RUN_QOR_STATE::LEVELS, second()); }));
    // The levels were taken over: the profile is now ready for its targets.
    EXPECT_EQ(doc().profile_progress.at(first()), qor::file_progress::customizing_targets);
    EXPECT_EQ(doc().profile_progress.at(second()), qor::file_progress::customizing_levels);

    levels().get_continue_button()->invoke_action();
    ASSERT_TRUE(pump_until([&] { return at(RUN_QOR_STATE::TARGETS, first()); }));
    EXPECT_EQ(doc().profile_progress.at(second()), qor::file_progress::customizing_targets);

    targets().get_continue_button()->invoke_action();
    EXPECT_TRUE(targets().get_busy());
    ASSERT_TRUE(pump_until([&] { return at(RUN_QOR_STATE::TARGETS, second()); }));
    EXPECT_EQ(doc().profile_progress.at(first()), qor::file_progress::calculate);
}

// A difference of 1e-15 is taken as unchanged and one of 1e-13 as an edit, so the tolerance lies
// between the two and rounding noise starts no write. A double between 64 and 128 has neighbours
// about 1.4e-14 apart, so there adding 1e-15 changes nothing at all, while 1e-13 still does.
TEST_F(settings_steps, what_counts_as_an_edit) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    using levels_copy = qlevels_screen::copy;
    using targets_copy = qtargets_screen::copy;
    // A row fills one of the two edit functions and leaves the other null, which also picks the
    // screen; `written` says whether the edit must cause a commit.
    struct row {
        const char* name;
        std::function<void(levels_copy&)> levels_edit;
        std::function<void(targets_copy&)> targets_edit;
        bool written;
    };
    // The return type is spelled out so that the lambda gives a reference into the copy; a deduced
    // one would be a value and the edit would be lost. begin() needs a map with at least one
    // entry.
    auto first_speaker = [](levels_copy& c) -> qor::reference_level_t& { return c.levels.speaker_level.begin()->second; };
    auto first_group = [](targets_copy& c) -> qor::speaker_info_t& {
        return c.customization.speaker_combination_infos.begin()->second;
    };
    auto first_sub = [](targets_copy& c) -> qor::subwoofer_info_t& {
        return c.customization.subwoofer_combination_infos.begin()->second;
    };
    const std::vector<row> rows = {
        {"reference offset 1e-15", [](levels_copy& c) { c.levels.reference_level.db_offset += 1e-15; }, nullptr, false},
        {"reference offset 1e-13", [](levels_copy& c) { c.levels.reference_level.db_offset += 1e-13; }, nullptr, true},
        {"reference level 1e-15", [](levels_copy& c) { c.levels.reference_level.db_spl -= 1e-15; }, nullptr, false},
        {"reference level 1e-13", [](levels_copy& c) { c.levels.reference_level.db_spl -= 1e-13; }, nullptr, true},
        {"speaker offset 1e-15", [&](levels_copy& c) { first_speaker(c).db_offset += 1e-15; }, nullptr, false},
        {"speaker offset 1e-13", [&](levels_copy& c) { first_speaker(c).db_offset += 1e-13; }, nullptr, true},
        {"speaker level 1e-13", [&](levels_copy& c) { first_speaker(c).db_spl += 1e-13; }, nullptr, true},
        {"unit alone",
         [](levels_copy& c) {
             // Flipped rather than set, so it is a change whichever unit the document starts with.
             c.units = c.units == qor::distance_units::Metric ? qor::distance_units::Imperial : qor::distance_units::Metric;
         },
         nullptr, true},
        {"a distance (shown only)", [](levels_copy& c) { c.distances.begin()->second += 1.0; }, nullptr, false},
        {"room gain 1e-15", nullptr, [](targets_copy& c) { c.customization.room_curve.room_gain_level += 1e-15; }, false},
        {"room gain 1e-13", nullptr, [](targets_copy& c) { c.customization.room_curve.room_gain_level += 1e-13; }, true},
        {"bass boost", nullptr, [](targets_copy& c) { c.customization.room_curve.deep_bass_boost_level += 1e-13; }, true},
        {"tilt frequency", nullptr, [](targets_copy& c) { c.customization.room_curve.high_freq_tilt_freq += 50; }, true},
        {"low-pass Q 1e-15", nullptr, [&](targets_copy& c) { first_group(c).low_pass_q += 1e-15; }, false},
        {"low-pass Q 1e-13", nullptr, [&](targets_copy& c) { first_group(c).low_pass_q += 1e-13; }, true},
        {"crossover", nullptr, [&](targets_copy& c) { first_group(c).fx += 10; }, true},
        {"slope", nullptr,
         [&](targets_copy& c) {
             auto& g = first_group(c);
             g.high_pass_order = g.high_pass_order == qor::speaker_info_t::flat ? qor::speaker_info_t::small
                                                                                : qor::speaker_info_t::flat;
         },
         true},
        {"subwoofer lowest frequency", nullptr, [&](targets_copy& c) { first_sub(c).min_eq_freq += 1; }, true},
        {"subwoofer high-pass", nullptr, [&](targets_copy& c) { first_sub(c).high_pass_freq += 1; }, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        qor3_qml_cpp::qsettings_step_screen* screen = nullptr;
        if (r.levels_edit) {
            ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::LEVELS));
            // The distance row dereferences distances.begin(), so an empty map has to stop the
            // test here.
            ASSERT_FALSE(levels().get_copy()->distances.empty());
            r.levels_edit(*levels().get_copy());
            screen = &levels();
        } else {
            ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::TARGETS));
            r.targets_edit(*targets().get_copy());
            screen = &targets();
        }
        int moves = 0;
        // The return value tells whether a write was started. When it is false the continuation is
        // not called and the caller has to make the move itself, which is why `moves` stays 0
        // below.
        EXPECT_EQ(screen->request_commit([&moves] { ++moves; }), r.written);
        EXPECT_EQ(screen->get_busy(), r.written);
        ASSERT_TRUE(settle(*screen));
        EXPECT_EQ(moves, r.written ? 1 : 0);
        EXPECT_EQ(screen->is_committed(), r.written);
        // Leave to the review's neighbour and come back fresh.
        back().set_current_run_qor_state(RUN_QOR_STATE::SPEAKER_PROFILES, nullptr);
        // Written edits stay in the document, and the rows after them build on the changed values.
        // This works because the rows add to, subtract from or flip what they find rather than set
        // a fixed value.
        ASSERT_TRUE(at(RUN_QOR_STATE::SPEAKER_PROFILES, first()));
    }
}

TEST_F(settings_steps, a_write_with_a_continuation_is_made_once_and_leaving_again_moves_on_at_once) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::LEVELS));
    levels().get_copy()->levels.reference_level.db_offset = -1.5;
    int moves = 0;
    ASSERT_TRUE(levels().request_commit([&moves] { ++moves; }));
    EXPECT_TRUE(levels().has_continuation());
    ASSERT_TRUE(settle(levels()));
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(levels().has_continuation());
    // The step rests, not busy, until the continuation's move is made.
    EXPECT_EQ(levels().get_state(), screen_state::paused);
    EXPECT_TRUE(levels().get_continue_button()->get_enabled());
    EXPECT_EQ(doc().levels.at(first()).reference_level.db_offset, -1.5);

    // A later edit of the copy no longer holds the wizard back.
    levels().get_copy()->levels.reference_level.db_offset = 4.0;
    // Returns false although the copy (4.0) and the document (-1.5) differ: the step already
    // counts as committed, so the 4.0 is not written and the move below goes through at once.
    EXPECT_FALSE(levels().request_commit([&moves] { ++moves; }));
    back().set_current_run_qor_state(RUN_QOR_STATE::TARGETS, nullptr);
    EXPECT_TRUE(at(RUN_QOR_STATE::TARGETS, first()));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(doc().levels.at(first()).reference_level.db_offset, -1.5);
}

TEST_F(settings_steps, the_first_plot_waits_for_every_chart_and_a_chart_gone_counts_down) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::LEVELS));
    auto* cards = levels().get_settings_cards();
    ASSERT_NE(cards, nullptr);
    // The reference card and one per speaker.
    ASSERT_EQ(cards->count(), 4);
    auto graph = [&](std::size_t i) { return cards->at(i)->qml_get_graph(); };
    EXPECT_TRUE(levels().has_pending_plot());
    EXPECT_EQ(levels().get_state(), screen_state::idle);

    std::vector<std::unique_ptr<qor::test::attached_chart>> charts;
    // Attaches charts 0, 1 and 2 and leaves out the last, so the count ends one short of the four
    // cards.
    for (std::size_t i = 0; i + 1 < 4; ++i) charts.push_back(std::make_unique<qor::test::attached_chart>(graph(i)));
    EXPECT_EQ(levels().get_ready_panels(), 3);
    charts[1]->detach();
    EXPECT_EQ(levels().get_ready_panels(), 2);
    // Four charts have now been attached in total, but chart 1 is gone, so the count is 3 and the
    // plot keeps waiting. Counting attachments alone would start it here with a panel missing.
    auto last = std::make_unique<qor::test::attached_chart>(graph(3));
    EXPECT_EQ(levels().get_ready_panels(), 3);
    EXPECT_TRUE(levels().has_pending_plot());
    EXPECT_EQ(levels().get_state(), screen_state::idle);

    // The new chart is built before the assignment destroys the old one. The old one was already
    // detached, so its destruction takes nothing off the count, which goes from 3 to 4.
    charts[1] = std::make_unique<qor::test::attached_chart>(graph(1));
    EXPECT_EQ(levels().get_ready_panels(), 4);
    EXPECT_FALSE(levels().has_pending_plot());
    EXPECT_EQ(levels().get_state(), screen_state::paused);
    EXPECT_FALSE(levels().get_busy());
    const double top = qor3_qml_cpp::level_chart_top(doc().levels.at(first()).reference_level);
    // The state changes at once with the last chart, but the plotted range arrives later, so it
    // has to be waited for.
    ASSERT_TRUE(pump_until([&] { return charts[0]->top() == top; }));

    // Once only: a chart made again does not plot again nor move the step.
    last->detach();
    last = std::make_unique<qor::test::attached_chart>(graph(3));
    EXPECT_EQ(levels().get_ready_panels(), 4);
    EXPECT_EQ(levels().get_state(), screen_state::paused);

    // The step left, its old panels no longer count.
    back().set_current_run_qor_state(RUN_QOR_STATE::TARGETS, nullptr);
    ASSERT_TRUE(at(RUN_QOR_STATE::TARGETS, first()));
    // The step has no card list once it is left. The charts are destroyed after that on purpose:
    // their going must not be counted against the step, whose number stays at 4.
    EXPECT_EQ(levels().get_settings_cards(), nullptr);
    charts.clear();
    last.reset();
    EXPECT_EQ(levels().get_ready_panels(), 4);
}

TEST_F(settings_steps, a_write_that_throws_is_reported_and_the_step_stays_with_the_copy) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    // Leaving through the wizard: the move waiting for the write is dropped.
    ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::LEVELS));
    levels().get_copy()->levels.reference_level.db_offset = 1.25;
    const qor::levels_t before = doc().levels.at(first());
    // Emptying the remapped curves makes the write fail: a lookup by key throws, and the
    // exception's text ends up in the prompt. It is done before the commit starts, while nothing
    // on the pool is writing the document.
    doc().remapped_measurements = {};
    back().set_current_run_qor_state(RUN_QOR_STATE::TARGETS, nullptr);
    ASSERT_TRUE(levels().get_busy());
    ASSERT_TRUE(settle(levels()));
    EXPECT_TRUE(at(RUN_QOR_STATE::LEVELS, first()));
    EXPECT_EQ(levels().get_state(), screen_state::paused);
    EXPECT_FALSE(levels().has_continuation());
    EXPECT_FALSE(levels().is_committed());
    ASSERT_TRUE(prompt().get_active());
    EXPECT_EQ(prompt().get_title(), "Levels");
    EXPECT_EQ(prompt().get_message(),
              "Your changes could not be applied: container does not have an element with the specified key");
    EXPECT_EQ(levels().get_copy()->levels.reference_level.db_offset, 1.25);
    // The failure leaves the document's levels as they were, not half written, while the copy
    // keeps its 1.25.
    EXPECT_EQ(doc().levels.at(first()), before);
    prompt().get_primary_button()->invoke_action();
    EXPECT_FALSE(prompt().get_active());
    // Still an edit: leaving tries again.
    int moves = 0;
    // A failed write does not mark the step committed, so the copy is compared again and the same
    // edit starts another write, which fails the same way without calling the continuation.
    EXPECT_TRUE(levels().request_commit([&moves] { ++moves; }));
    ASSERT_TRUE(settle(levels()));
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(prompt().get_active());

    // Only undoing the edit lets the wizard leave.
    prompt().get_primary_button()->invoke_action();
    // Copying back the whole entry makes copy and document equal, so there is nothing to write and
    // the request returns false.
    levels().get_copy()->levels = before;
    EXPECT_FALSE(levels().request_commit([&moves] { ++moves; }));

    // Continue: the step stays too.
    ASSERT_NO_FATAL_FAILURE(prepare());
    // The new document from prepare() has its remapped curves again; this time the balanced ones
    // are taken away, which the Targets write needs.
    ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::TARGETS));
    doc().balanced_measurements = {};
    targets().get_continue_button()->invoke_action();
    ASSERT_TRUE(targets().get_busy());
    ASSERT_TRUE(settle(targets()));
    EXPECT_TRUE(at(RUN_QOR_STATE::TARGETS, first()));
    EXPECT_EQ(targets().get_state(), screen_state::paused);
    EXPECT_TRUE(targets().get_continue_button()->get_enabled());
    ASSERT_TRUE(prompt().get_active());
    EXPECT_EQ(prompt().get_title(), "Targets");
}

TEST_F(settings_steps, what_counts_as_an_edit_of_the_profiles_and_the_selection) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    auto* subwoofers = qor::basic_speaker::subwoofer()->combination();
    // Again a row has one of the two edits. The profiles step holds a whole mapping in its copy,
    // the selection step only the enables per profile and group.
    struct row {
        const char* name;
        std::function<void(qor::speaker_mapping&)> mapping_edit;
        std::function<void(qor3_qml_cpp::profile_group_enables&)> enables_edit;
        bool written;
    };
    // One blank added to a name is enough for an edit, so names are compared without trimming.
    // Pointing a profile's source at another profile counts too.
    const std::vector<row> rows = {
        {"nothing", [](qor::speaker_mapping&) {}, nullptr, false},
        {"a name", [&](qor::speaker_mapping& m) { m.profile_names.at(second()) += " "; }, nullptr, true},
        {"a profile off", [&](qor::speaker_mapping& m) { m.profile_enables.at(second()) = false; }, nullptr, true},
        {"a source", [&](qor::speaker_mapping& m) { m.source_measurements.at(second()) = first(); }, nullptr, true},
        {"a group off", [&](qor::speaker_mapping& m) { m.spkr_enables.at(second()).at(subwoofers) = false; }, nullptr,
         true},
        {"nothing selected", nullptr, [](qor3_qml_cpp::profile_group_enables&) {}, false},
        {"a group off", nullptr, [&](qor3_qml_cpp::profile_group_enables& e) { e.at(first()).at(subwoofers) = false; },
         true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        qor3_qml_cpp::qsettings_step_screen* screen = nullptr;
        if (r.mapping_edit) {
            ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::SPEAKER_PROFILES));
            r.mapping_edit(profiles().get_copy()->mapping);
            screen = &profiles();
        } else {
            ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::SPEAKER_ENABLES));
            r.enables_edit(*enables().get_copy());
            screen = &enables();
        }
        int moves = 0;
        EXPECT_EQ(screen->request_commit([&moves] { ++moves; }), r.written);
        ASSERT_TRUE(settle(*screen));
        EXPECT_EQ(moves, r.written ? 1 : 0);
        // Puts in a new document after each row, so that a profile or group switched off in one
        // row is on again for the next.
        ASSERT_NO_FATAL_FAILURE(prepare());
    }
}

TEST_F(settings_steps, the_selection_skips_profiles_already_in_place_and_updates_one_whose_curves_are_missing) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::SPEAKER_ENABLES));
    auto* cards = enables().get_settings_cards();
    ASSERT_EQ(cards->count(), 2);
    // A profile whose curves are in place keeps them as they are; the first has one curve fewer,
    // which a write would bring back.
    auto& first_curves = doc().remapped_measurements.at(first());
    // The size serves as a marker: a profile with one curve fewer afterwards was not rewritten,
    // one with all of them was.
    const std::size_t all = first_curves.size();
    first_curves.erase(first_curves.end() - 1, first_curves.end());
    // Removes the map's last profile, expected to be the second; the assertion below stops the
    // test if the order is another.
    doc().remapped_measurements.erase(doc().remapped_measurements.end() - 1, doc().remapped_measurements.end());
    ASSERT_FALSE(doc().remapped_measurements.contains(second()));

    enables().get_continue_button()->invoke_action();
    EXPECT_TRUE(enables().get_busy());
    ASSERT_TRUE(settle(enables()));
    EXPECT_TRUE(at(RUN_QOR_STATE::LEVELS, first()));
    EXPECT_EQ(doc().remapped_measurements.at(first()).size(), all - 1) << "skipped";
    ASSERT_TRUE(doc().remapped_measurements.contains(second())) << "updated";
    EXPECT_EQ(doc().remapped_measurements.at(second()).size(), all);

    // An edit of the first profile is written, the second stays in place.
    ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::SPEAKER_ENABLES));
    auto* subwoofers = qor::basic_speaker::subwoofer()->combination();
    enables().get_copy()->at(first()).at(subwoofers) = false;
    // The second profile now gets the marker in turn: with one curve removed, it stays at all - 1
    // only if the write passes it over, as it has no edit.
    doc().remapped_measurements.at(second()).erase(doc().remapped_measurements.at(second()).begin(),
                                                   doc().remapped_measurements.at(second()).begin() + 1);
    // Leaves through the wizard this time, not with Continue, so the edit itself is what causes
    // the write.
    back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS, first());
    ASSERT_TRUE(settle(enables()));
    EXPECT_TRUE(at(RUN_QOR_STATE::LEVELS, first()));
    EXPECT_EQ(doc().remapped_measurements.at(first()).size(), all - 1) << "the subwoofer is off";
    EXPECT_FALSE(doc().remapped_measurements.at(first()).contains(qor::basic_speaker::subwoofer()));
    EXPECT_EQ(doc().remapped_measurements.at(second()).size(), all - 1) << "skipped";
}

TEST_F(settings_steps, the_rooms_take_the_first_plot_and_a_renamed_profile_keeps_its_name) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_NO_FATAL_FAILURE(enter(RUN_QOR_STATE::SPEAKER_PROFILES));
    ASSERT_EQ(profiles().get_settings_cards()->count(), 2);
    // The rename goes into the profiles step's copy and must appear in two places after the
    // commit: the document's mapping and the title of the second room card on the next step.
    profiles().get_copy()->mapping.profile_names.at(second()) = "Salón Ü";
    profiles().get_continue_button()->invoke_action();
    ASSERT_TRUE(settle(profiles()));
    ASSERT_TRUE(at(RUN_QOR_STATE::SPEAKER_ENABLES, first()));
    EXPECT_EQ(doc().speaker_mapping.profile_names.at(second()), "Salón Ü");

    auto* rooms = enables().get_settings_cards();
    ASSERT_EQ(rooms->count(), 2);
    EXPECT_EQ(rooms->at(1)->get_title(), QString::fromUtf8("Salón Ü"));
    EXPECT_TRUE(enables().has_pending_plot());
    // A room plays the part that an attached chart plays on the Levels step: set_valid(true)
    // counts one panel as ready, and the first plot goes ahead at the second of two.
    rooms->at(0)->get_room()->set_valid(true);
    EXPECT_EQ(enables().get_ready_panels(), 1);
    EXPECT_EQ(enables().get_state(), screen_state::idle);
    rooms->at(1)->get_room()->set_valid(true);
    EXPECT_FALSE(enables().has_pending_plot());
    EXPECT_EQ(enables().get_state(), screen_state::paused);
}

TEST_F(settings_steps, help_explains_each_step) {
    struct row {
        qor3_qml_cpp::qscreen_base* screen;
        const char* title;
    };
    // The source texts: the English catalogue is not loaded here.
    for (const row& r : {row{&levels(), "Speaker Levels Help"}, row{&targets(), "Target Help"},
                         row{&profiles(), "Speaker Profile(s) Help"}, row{&enables(), "Speaker Selection Help"}}) {
        SCOPED_TRACE(r.title);
        r.screen->show_help();
        ASSERT_TRUE(prompt().get_active());
        EXPECT_EQ(prompt().get_title(), r.title);
        EXPECT_FALSE(prompt().get_message().isEmpty());
        // The prompt is closed so that get_active() in the next round can only be true through
        // that step's own help.
        prompt().get_primary_button()->invoke_action();
    }
}

}  // namespace
