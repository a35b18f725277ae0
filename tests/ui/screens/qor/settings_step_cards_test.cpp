// The settings steps publish their cards as QML reaches them: `settings` on the step screen of
// its controller, an empty list until it is filled, and `legend` beside the graph cards only.

#include <gtest/gtest.h>

#include <QAbstractListModel>

#include "support/back_end/back_end_fixture.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace {

// Reads the cards of the settings steps through Qt's property system, by the names QML uses, so a
// renamed or undeclared property fails here although the C++ would still build. The first test
// goes through the steps with no card in place; the second pushes cards in through the typed
// getters and finds them again in the published list model.
class settings_step_cards : public qor::test::back_end_test {};

TEST_F(settings_step_cards, every_settings_step_offers_an_empty_card_list) {
    struct step {
        const char* controller;
        const char* screen;
        bool graph_cards;
    };
    const step steps[] = {
        {"run_qor_controller", "measurement_review_screen", true},
        {"run_qor_controller", "speaker_profiles_screen", true},
        {"run_qor_controller", "levels_screen", true},
        {"run_qor_controller", "targets_screen", true},
        {"run_qor_controller", "review_screen", true},
        {"run_qor_controller", "configuration_screen", false},
        {"run_qor_controller", "speaker_enables_screen", false},
        {"pairing_tool_controller", "pairing_tool_screen", false},
    };
    for (const auto& s : steps) {
        // A wrong name gives an invalid QVariant, whose value<QObject*>() is null, so each link of
        // the chain is asserted before the next one uses it.
        auto* controller = back().property(s.controller).value<QObject*>();
        ASSERT_NE(controller, nullptr) << s.controller;
        auto* screen = controller->property(s.screen).value<QObject*>();
        ASSERT_NE(screen, nullptr) << s.screen;
        auto* settings = screen->property("settings").value<QAbstractListModel*>();
        ASSERT_NE(settings, nullptr) << s.screen;
        EXPECT_EQ(settings->rowCount(), 0) << s.screen;
        // The screen as parent ties the list's lifetime to the screen's.
        EXPECT_EQ(settings->parent(), screen) << s.screen;
        const QVariant legend = screen->property("legend");
        // property() of an undeclared name is invalid, so a step without graph cards must not
        // declare `legend` at all; a declared but null legend would still be valid and fail here.
        EXPECT_EQ(legend.isValid(), s.graph_cards) << s.screen;
        if (s.graph_cards) {
            EXPECT_NE(legend.value<qor3_qml_cpp::qgraph_legend*>(), nullptr) << s.screen;
        }
    }
}

TEST_F(settings_step_cards, a_card_put_in_shows_through_the_published_list) {
    auto* levels = back().get_run_qor_controller()->get_levels_screen();
    levels->get_settings_cards()->push_back(std::make_unique<qor3_qml_cpp::QSettingsGraph>(nullptr, "Front Left"));
    auto* enables = back().get_run_qor_controller()->get_speaker_enables_screen();
    enables->get_settings_cards()->push_back(std::make_unique<qor3_qml_cpp::qsettings_room_3d>(nullptr, "Speakers"));
    auto* settings = levels->property("settings").value<QAbstractListModel*>();
    ASSERT_EQ(settings->rowCount(), 1);
    // Qt::UserRole + 1 is the role under which the list hands out the card object itself. A graph
    // card has its title on its `graph`, a room card on itself.
    auto* card = settings->data(settings->index(0), Qt::UserRole + 1).value<QObject*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("graph").value<QObject*>()->property("title").toString(), "Front Left");
    auto* rooms = enables->property("settings").value<QAbstractListModel*>();
    ASSERT_EQ(rooms->rowCount(), 1);
    EXPECT_EQ(rooms->data(rooms->index(0), Qt::UserRole + 1).value<QObject*>()->property("title").toString(),
              "Speakers");
}

}  // namespace
