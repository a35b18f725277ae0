// The Configuration step in a real back-end: cards built over a copy of the document's context,
// released when every room view is ready, and the copy committed on Continue or before the wizard
// leaves the step after an edit.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "file_management/file.h"
#include "procedures/connection_holder.h"
#include "foundation/type_erased_binding.h"
#include "support/gui_wait.h"
#include "support/fakes/fake_measurement_context.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qpi_string_list.h"

namespace {

using namespace qor3_qml_cpp;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using qor::test::pump_until;

// The one profile that the plan's entries and the optional profile card are keyed by.
const qor::speaker_profile* p1 = &qor::basic_speaker_profile::profile1;

// One profile-wide positions row, and optionally a profile card; nine positions make the
// document refuse the configuration.
struct positions_context : qor::test::fake_measurement_context {
    // The positions row edits this member in place through a pointer. The default of 5 is the
    // row's first choice, index 0.
    unsigned long count = 5;
    bool profile_card = false;
    // Makes customize() return no rows and no speakers, from which the screen builds no card.
    // equals() leaves it out, as no row can edit it.
    bool nothing_to_edit = false;

    // Copies the members by value, so an edit to the screen's clone leaves the document's count as
    // it was.
    std::unique_ptr<qor::measurement_context> clone() const override {
        return std::make_unique<positions_context>(*this);
    }
    std::size_t get_position_count(qor::speaker_profile const*) const override { return count; }
    std::vector<qor::measurement_info> get_measurement_plan() const override {
        // Reached by choosing index 4 in the positions row. The refusal test looks for this text
        // in the prompt, so the two must change together.
        if (count == 9) throw std::runtime_error("nine positions do not fit");
        std::vector<qor::measurement_info> plan;
        for (auto const* position : qor::basic_measurement_position::positions()) {
            // The count is an upper limit on the position number: with a count of 6, a position
            // numbered 6 gets an entry and one numbered 7 does not.
            if (static_cast<unsigned long>(position->number()) <= count) {
                plan.push_back({p1, qor::basic_speaker::subwoofer(), position});
            }
        }
        return plan;
    }
    bool equals(qor::measurement_context const& other) const override {
        auto* o = dynamic_cast<positions_context const*>(&other);
        // An edit from 5 to 6 positions makes the screen's copy unequal to the document's context.
        return o != nullptr && o->count == count && o->profile_card == profile_card;
    }
    customize_results customize() override {
        customize_results r;
        if (nothing_to_edit) return r;
        // The row keeps a pointer to this object's count, so the object must outlive the row.
        // Index i stands for 5 + i positions: index 1 is six, index 4 is nine.
        r.rows.push_back(std::make_unique<qor::basic_ranged_type_erased_binding<unsigned long>>(
            "Number of positions", &count, std::vector<unsigned long>{5, 6, 7, 8, 9, 10},
            std::vector<std::string>{"5", "6", "7", "8", "9", "10"}));
        r.measured_speakers = std::make_unique<measured_speakers_property>(
            std::vector<qor::speaker const*>{qor::basic_speaker::subwoofer()});
        if (profile_card) {
            // The bare subscript is deliberate: it inserts an empty row list for the profile, and
            // that entry is enough to give the profile a card of its own.
            r.profile_rows[p1];
            r.profile_measured_speakers[p1] = std::make_unique<measured_speakers_property>();
        }
        return r;
    }
};

class configuration_screen_test : public qor::test::back_end_test {
protected:
    qconfiguration_screen* screen() { return back().get_run_qor_controller()->get_configuration_screen(); }

    // A new document with the context, connected, on the Configuration step.
    void enter(bool profile_card = false, bool nothing_to_edit = false) {
        // The flags are set before the context is moved into the document, because the screen
        // builds its cards from them on entry. A failed assertion at the end returns from this
        // helper but does not stop the calling test.
        auto context = std::make_unique<positions_context>();
        context->profile_card = profile_card;
        context->nothing_to_edit = nothing_to_edit;
        back().get_file().accept_initial_measurement_context(std::move(context), "none");
        back().set_connection(std::make_shared<qor::connection_holder>());
        back().set_current_run_qor_state(RUN_QOR_STATE::CONFIGURATION, nullptr);
        ASSERT_EQ(back().get_current_screen(), screen());
    }
    std::size_t document_count() {
        // The static cast holds because enter() installs a positions_context and clone() returns
        // the same type, so a committed copy is one as well.
        return static_cast<const positions_context*>(back().get_file().measurement_metadata.get_measurement_context())
            ->count;
    }
    // What the room views do when QML makes them.
    void rooms_ready() {
        auto* cards = screen()->get_settings_cards();
        for (int i = 0; i < cards->count(); ++i) cards->at(static_cast<std::size_t>(i))->get_room()->setup(true);
    }
    QPIStringListSelector* positions_row() {
        // The positions row is the first row of the first card. It exists only after entering with
        // something to edit, and a new visit builds new cards, so it is looked up each time.
        return static_cast<QPIStringListSelector*>(screen()->get_settings_cards()->at(0)->get_settings()->at(0));
    }
};

TEST_F(configuration_screen_test, the_step_waits_for_every_room_and_refreshes_once) {
    enter(true);
    // One card is for the profile-wide row and one for the profile entry that the flag adds.
    ASSERT_EQ(screen()->get_settings_cards()->count(), 2);
    EXPECT_TRUE(screen()->get_busy());
    auto* wide = screen()->get_settings_cards()->at(0);
    EXPECT_EQ(wide->get_title(), "Profile Wide Settings");
    // The room gets its speakers when the last room has reported, not when its card is built, so
    // the list is still empty here.
    EXPECT_TRUE(wide->get_room()->property("speakers").toList().isEmpty());

    wide->get_room()->setup(true);
    EXPECT_TRUE(screen()->get_busy());  // one of two
    screen()->get_settings_cards()->at(1)->get_room()->setup(true);
    EXPECT_FALSE(screen()->get_busy());
    EXPECT_TRUE(screen()->get_continue_button()->get_enabled());
    EXPECT_EQ(wide->get_room()->property("speakers").toList(),
              QVariantList({static_cast<int>(qor::Speaker_ID::SUBWOOFER_LEFT)}));

    // Clearing the list first makes a second refresh visible: it would put the subwoofer back, so
    // a list that stays empty shows that the late signal caused none.
    wide->get_room()->set_speakers({});
    wide->get_room()->setup(false);  // later signals only count
    EXPECT_TRUE(wide->get_room()->property("speakers").toList().isEmpty());
    EXPECT_FALSE(screen()->get_busy());
}

// A context with nothing to edit makes no card, so no room view will ever report ready.
TEST_F(configuration_screen_test, with_nothing_to_edit_the_step_is_released_at_once) {
    enter(false, true);
    EXPECT_EQ(screen()->get_settings_cards()->count(), 0);
    EXPECT_FALSE(screen()->get_busy());
    EXPECT_TRUE(screen()->get_continue_button()->get_enabled());
    screen()->get_continue_button()->invoke_action();
    ASSERT_TRUE(pump_until([&] { return back().get_current_screen() != screen(); }));
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::MICROPHONE_SELECTION);
    // Continue still works without cards, and the document keeps the default count.
    EXPECT_EQ(document_count(), 5u);
    ASSERT_TRUE(pump_until([&] { return !back().get_current_screen()->get_busy(); }));
}

TEST_F(configuration_screen_test, continue_commits_the_edit_and_goes_on_at_once) {
    enter();
    rooms_ready();
    // Index 1 is six positions, so the copy now holds 6 while the document still holds 5.
    positions_row()->set_index(1);
    EXPECT_EQ(document_count(), 5u);  // the rows edit the screen's copy
    screen()->get_continue_button()->invoke_action();
    ASSERT_TRUE(pump_until([&] { return back().get_current_screen() != screen(); }));
    EXPECT_EQ(document_count(), 6u);
    // Leaving the step lets its cards go, so row pointers from the first visit must not be used
    // after this.
    EXPECT_EQ(screen()->get_settings(), nullptr);

    // A second visit shows the committed context, and its Continue completes normally.
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::MICROPHONE_SELECTION);
    // The microphone step lists the microphones first; a busy step keeps the wizard where it is.
    ASSERT_TRUE(pump_until([&] { return !back().get_current_screen()->get_busy(); }));
    back().set_current_run_qor_state(RUN_QOR_STATE::CONFIGURATION, nullptr);
    ASSERT_EQ(back().get_current_screen(), screen());
    rooms_ready();
    // The new cards come from a fresh copy of the document, whose six positions are index 1.
    EXPECT_EQ(positions_row()->index(), 1);
    screen()->get_continue_button()->invoke_action();
    ASSERT_TRUE(pump_until([&] { return back().get_current_screen() != screen(); }));
    EXPECT_EQ(document_count(), 6u);
}

TEST_F(configuration_screen_test, leaving_after_an_edit_commits_first_without_an_edit_at_once) {
    enter();
    rooms_ready();
    back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS, nullptr);
    // There is no pumping before this check: without an edit the switch has to be finished when
    // the call returns.
    EXPECT_NE(back().get_current_screen(), screen());  // nothing to commit: at once

    back().set_current_run_qor_state(RUN_QOR_STATE::CONFIGURATION, nullptr);
    rooms_ready();
    positions_row()->set_index(2);
    // With an edit pending, the same request is held back until the commit has finished, so the
    // screen stays current and busy for now.
    back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS, nullptr);
    EXPECT_EQ(back().get_current_screen(), screen());  // committing first
    EXPECT_TRUE(screen()->get_busy());
    ASSERT_TRUE(pump_until([&] { return back().get_current_screen() != screen(); }));
    EXPECT_EQ(document_count(), 7u);
}

TEST_F(configuration_screen_test, a_refused_commit_tells_the_user_and_keeps_the_edit_for_another_try) {
    enter();
    rooms_ready();
    // The row itself accepts nine; the refusal comes later, when the commit asks the context for
    // its measurement plan and that throws.
    positions_row()->set_index(4);  // nine
    back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS, nullptr);
    auto* prompt = back().get_prompt();
    ASSERT_TRUE(pump_until([&] { return prompt->get_active(); }));
    EXPECT_EQ(prompt->get_title(), "Configuration");
    EXPECT_TRUE(prompt->get_message().contains("nine positions do not fit"));
    EXPECT_EQ(back().get_current_screen(), screen());  // the switch was dropped
    EXPECT_FALSE(screen()->get_busy());
    // The refused copy did not reach the document, but the row still shows nine, so the user can
    // correct the choice instead of starting again.
    EXPECT_EQ(document_count(), 5u);
    EXPECT_EQ(positions_row()->index(), 4);

    // Index 3 is eight positions, which the plan accepts, so the same cards can now be committed.
    positions_row()->set_index(3);
    screen()->get_continue_button()->invoke_action();
    ASSERT_TRUE(pump_until([&] { return back().get_current_screen() != screen(); }));
    EXPECT_EQ(document_count(), 8u);
}

}  // namespace
