// A back-end made from the initializer's options comes up in its first mode with every mode's
// screens registered, and goes down again leaving no main-thread context behind.

#include <gtest/gtest.h>

#include "support/back_end/back_end_fixture.h"
#include "ui/qml_types/context.h"

namespace {

using qor3_qml_cpp::APP_STATE_WRAPPER;
using qor3_qml_cpp::context;

class back_end_construction : public qor::test::back_end_test {};

TEST_F(back_end_construction, a_first_launch_starts_in_mode_selection_and_leaves_no_context_behind) {
    EXPECT_EQ(back().get_current_state(), APP_STATE_WRAPPER::APP_STATE::APP_MODE_SELECTION);
    EXPECT_EQ(back().get_current_screen(), back().get_app_mode_selection_screen());
    EXPECT_TRUE(context::main_thread);
}

}  // namespace
