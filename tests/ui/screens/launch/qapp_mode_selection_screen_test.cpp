// The first launch's mode window inside a real back-end: either choice stores its mode in the
// settings file, ends the first launch and moves on to the launch screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/back_end/back_end_fixture.h"
#include "file_management/app_settings.h"
#include "support/temp_folder.h"
#include "ui/screens/launch/qapp_mode_selection_screen.h"
#include "ui/widgets/qpi_string_list.h"

namespace {

using APP_STATE = qor3_qml_cpp::APP_STATE_WRAPPER::APP_STATE;

class app_mode_selection_screen : public qor::test::back_end_test {
protected:
    qor3_qml_cpp::qapp_mode_selection_screen& screen() { return *back().get_app_mode_selection_screen(); }
    nlohmann::json settings_file() {
        return nlohmann::json::parse(qor::test::read_file(back().get_app_settings_controller().settings_path()));
    }
};

TEST_F(app_mode_selection_screen, offers_the_wizard_and_the_professional_mode) {
    EXPECT_EQ(back().get_current_state(), APP_STATE::APP_MODE_SELECTION);
    EXPECT_EQ(screen().get_wizard_button()->get_text(), "Wizard");
    EXPECT_EQ(screen().get_professional_button()->get_text(), "Professional");
    EXPECT_FALSE(screen().request_commit([] {}));
}

TEST_F(app_mode_selection_screen, a_choice_stores_its_mode_ends_the_first_launch_and_shows_the_launch_screen) {
    const struct {
        bool wizard;
        int mode;
    } cases[] = {{true, 0}, {false, 1}};
    auto& settings = back().get_app_settings_controller();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wizard);
        // The mode window, over a first launch's settings.
        settings.set_first_time_launch(true);
        settings.set_app_mode(c.wizard ? qor::app_mode::professional : qor::app_mode::wizard);
        back().set_current_state(APP_STATE::APP_MODE_SELECTION, {});
        ASSERT_EQ(back().get_current_screen(), &screen());
        screen().on_app_mode_selected(c.wizard);
        EXPECT_FALSE(settings.is_first_time_launch());
        EXPECT_EQ(settings.is_wizard_mode(), c.wizard);
        const auto file = settings_file();
        EXPECT_EQ(file.value("is_professional_app_mode", -1), c.mode) << file.dump();
        EXPECT_EQ(file.value("is_first_time_launch", true), false) << file.dump();
        EXPECT_EQ(back().get_current_state(), APP_STATE::LAUNCH);
        EXPECT_EQ(back().get_current_screen(), back().get_launch_screen());
    }
}

// The Preferences rows were built before the mode window was answered; they show the mode chosen
// there at once, not the one the settings held at the start.
TEST_F(app_mode_selection_screen, preferences_show_the_chosen_mode_at_once) {
    const struct {
        bool wizard;
        const char* shown;
    } cases[] = {{false, "Professional Mode"}, {true, "Auto Mode"}, {false, "Professional Mode"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        back().set_current_state(APP_STATE::APP_MODE_SELECTION, {});
        screen().on_app_mode_selected(c.wizard);
        QAbstractListModel* rows = back().get_application_settings();
        ASSERT_NE(rows, nullptr);
        ASSERT_GT(rows->rowCount(), 0);
        auto* mode = qobject_cast<qor3_qml_cpp::QPIStringListSelector*>(
            rows->data(rows->index(0, 0), Qt::UserRole + 1).value<QObject*>());
        ASSERT_NE(mode, nullptr);
        ASSERT_GE(mode->index(), 0);
        ASSERT_LT(mode->index(), mode->values().size());
        EXPECT_EQ(mode->values().at(mode->index()), c.shown);
    }
}

}  // namespace
