// The step bar over a real back-end: its elements go where they say, and an element of a model
// that a step change has replaced does nothing.

#include <gtest/gtest.h>

#include <QPointer>

#include "support/back_end/back_end_fixture.h"
#include "test_screens.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"
#include "wizard_facts.h"

namespace {

using RUN_QOR_STATE = qor3_qml_cpp::RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using qor3_qml_cpp::qheader_element;
using qor::test::profile;

class header_navigation : public qor::test::back_end_test {
protected:
    void SetUp() override {
        screens = std::make_unique<qor::test::wizard_screens>(back());
        qor::test::everything_there().apply(back());
        back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS, profile(1));
        ASSERT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::LEVELS);
    }
    void TearDown() override { screens.reset(); }

    qheader_element* pill(int i) {
        return back().get_header()->get_profile_header().at(i).value<qheader_element*>();
    }

    std::unique_ptr<qor::test::wizard_screens> screens;
};

TEST_F(header_navigation, a_profile_pill_stays_on_the_step_with_its_profile_and_a_sub_step_keeps_the_profile) {
    pill(1)->invoke_action();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::LEVELS);
    EXPECT_EQ(back().get_file().current_profile, profile(2));
    EXPECT_TRUE(pill(1)->get_active());
    back().get_header()->get_customization_header().at(3).value<qheader_element*>()->invoke_action();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::TARGETS);
    EXPECT_EQ(back().get_file().current_profile, profile(2));
}

TEST_F(header_navigation, an_element_of_a_replaced_model_does_nothing) {
    QPointer<qheader_element> old_pill = pill(1);
    QPointer<qor3_qml_cpp::qheaders> old_model = back().get_header();
    back().set_current_run_qor_state(RUN_QOR_STATE::TARGETS);
    ASSERT_TRUE(old_model.isNull());
    // Still a child of the back-end, as the views may hold it a moment longer.
    ASSERT_FALSE(old_pill.isNull());
    EXPECT_EQ(old_pill->parent(), &back());
    old_pill->invoke_action();
    EXPECT_EQ(back().get_run_qor_state(), RUN_QOR_STATE::TARGETS);
    EXPECT_EQ(back().get_file().current_profile, profile(1));
}

}  // namespace
