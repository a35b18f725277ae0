// The Configuration step over a current-family processor's context read from the scripted
// processor: the cards edit the step's copy, and the document takes the edit on Continue.

#include <gtest/gtest.h>

#include <memory>

#include "support/back_end/back_end_fixture.h"
#include "file_management/file.h"
#include "support/gui_wait.h"
#include "procedures/connection_holder.h"
#include "support/profiles/gn4_read_context.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qpi_bool_type.h"

namespace {

using namespace qor3_qml_cpp;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using qor::gn4_priv::vhk_gn4_measurement_context;
using qor::test::pump_until;

// Both helpers look up the screen and the document again on each call, so a test can compare the
// document before and after Continue without keeping a pointer across the commit.
class configuration_screen_current_receiver_test : public qor::test::back_end_test {
protected:
    qconfiguration_screen* screen() { return back().get_run_qor_controller()->get_configuration_screen(); }
    bool document_second_profile_enabled() {
        // The cast gives null for any other kind of context, so a test must install a
        // current-family one before it asks.
        auto const* c = dynamic_cast<vhk_gn4_measurement_context const*>(
            back().get_file().measurement_metadata.get_measurement_context());
        return c->values.profiles.at(&qor::basic_speaker_profile::profile2).enabled;
    }
};

TEST_F(configuration_screen_current_receiver_test, an_edit_reaches_the_document_only_on_continue) {
    auto context = qor::test::read_context(qor::test::scripted_processor(), qor::gn4_model_type::processor);
    ASSERT_TRUE(context);
    back().get_file().accept_initial_measurement_context(std::move(context), "none");
    back().set_connection(std::make_shared<qor::connection_holder>());
    back().set_current_run_qor_state(RUN_QOR_STATE::CONFIGURATION, nullptr);
    ASSERT_EQ(back().get_current_screen(), screen());
    auto* cards = screen()->get_settings_cards();
    ASSERT_EQ(cards->count(), 5);
    // The step is busy until each card's room has reported ready, and here the test makes those
    // reports itself.
    for (int i = 0; i < cards->count(); ++i) cards->at(static_cast<std::size_t>(i))->get_room()->setup(true);
    ASSERT_FALSE(screen()->get_busy());

    auto* second = cards->at(2);
    ASSERT_EQ(second->get_title(), "Measurement B");
    // The cast is unchecked, so the title before it and the label after it pin down which card and
    // row the indexes 2 and 0 mean.
    auto* enabled = static_cast<QPIBoolType*>(second->get_settings()->at(0));
    ASSERT_EQ(enabled->get_label(), "Enabled");
    EXPECT_FALSE(second->get_settings()->at(1)->get_enabled());  // "Name" of a profile not measured
    enabled->set_value(true);
    EXPECT_TRUE(second->get_settings()->at(1)->get_enabled());
    EXPECT_FALSE(document_second_profile_enabled());  // the rows edit the screen's copy

    screen()->get_continue_button()->invoke_action();
    // The commit may still be running when the button's action returns, so the document is read
    // after the screen has changed.
    ASSERT_TRUE(pump_until([&] { return back().get_current_screen() != screen(); }));
    EXPECT_TRUE(document_second_profile_enabled());
    // Lets the next step finish its own start-up work before the fixture is torn down.
    ASSERT_TRUE(pump_until([&] { return !back().get_current_screen()->get_busy(); }));
}

}  // namespace
