/*
 * Checks two kinds of settings card, one built around a chart and one around a 3D room, on real
 * objects without a window. Rows and menu items are handed over as unique pointers, and the tests
 * follow them into the card's lists, where they gain a parent and leave when new ones are set. The
 * chart is followed through a weak pointer that must expire with its card. For the room, signal
 * spies separate the copy that must stay silent from the reset that must notify.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/basic_property.h"
#include "ui/widgets/qmenu_item.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace {

using qor3_qml_cpp::qmenu_item;
using qor3_qml_cpp::QPIStaticText;
using qor3_qml_cpp::QPropertyInterfaceBase;
using qor3_qml_cpp::QSettingsGraph;
using qor3_qml_cpp::qsettings_room_3d;
using qor3_qml_cpp::qt_3d_room;
using Speaker = qor::Speaker_ID;

// Builds n separate rows on the same label property, so the tests tell them apart by count and
// object, not by text. The label has to outlive the rows; the caller declares it before the card
// for that reason.
std::vector<std::unique_ptr<QPropertyInterfaceBase>> texts(qor::basic_property<QString>& label, int n) {
    std::vector<std::unique_ptr<QPropertyInterfaceBase>> rows;
    for (int i = 0; i < n; ++i) {
        rows.push_back(std::make_unique<QPIStaticText>(label));
    }
    return rows;
}

TEST(settings_cards_test, a_graph_card_carries_its_title_on_its_chart_and_shares_the_chart_weakly) {
    std::weak_ptr<qor3_qml_cpp::qgraph> ref;
    {
        QSettingsGraph card(nullptr, "Front Left");
        ASSERT_NE(card.qml_get_graph(), nullptr);
        EXPECT_EQ(card.qml_get_graph()->get_title(), "Front Left");
        ref = card.get_graph_ref();
        // lock() makes a shared pointer that lasts only for this expression, so the check itself
        // does not keep the chart alive past the card.
        EXPECT_EQ(ref.lock().get(), card.qml_get_graph());
        EXPECT_EQ(card.get_settings()->parent(), &card);
        EXPECT_EQ(card.get_menu()->parent(), &card);
        EXPECT_EQ(card.get_settings()->count(), 0);
    }
    EXPECT_TRUE(ref.expired()) << "the card's chart goes with the card";
}

TEST(settings_cards_test, new_rows_replace_the_old_ones_which_leave_with_a_removal) {
    qor::stored_basic_property<QString> label(QString("Row"));
    QSettingsGraph card(nullptr, "Levels");
    card.set_settings(texts(label, 3));
    ASSERT_EQ(card.get_settings()->count(), 3);
    QObject* first = card.get_settings()->at(0);
    EXPECT_EQ(first->parent(), card.get_settings());
    QSignalSpy removed(card.get_settings(), &QAbstractItemModel::rowsRemoved);
    card.set_settings(texts(label, 1));
    // Three rows leave in one announced removal, not in three.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(card.get_settings()->count(), 1);
    // An empty list is valid input and clears the rows.
    card.set_settings({});
    EXPECT_EQ(card.get_settings()->count(), 0);

    std::vector<std::unique_ptr<qmenu_item>> menu;
    // The item is made without a parent; set_menu moves it into the menu list, which then becomes
    // its parent.
    menu.push_back(std::make_unique<qmenu_item>(nullptr, "Reset graph zoom"));
    card.set_menu(std::move(menu));
    ASSERT_EQ(card.get_menu()->count(), 1);
    EXPECT_EQ(card.get_menu()->at(0)->get_text(), "Reset graph zoom");
    EXPECT_EQ(card.get_menu()->at(0)->parent(), card.get_menu());
}

TEST(settings_cards_test, a_room_card_title_always_emits_and_its_menu_stays_empty) {
    qsettings_room_3d card(nullptr, "Speakers");
    QSignalSpy title(&card, &qsettings_room_3d::title_changed);
    card.set_title("Speakers");
    card.set_title("Speakers");
    card.set_title("Layout");
    // The second write repeats the held title and still counts: three writes, three signals.
    EXPECT_EQ(title.count(), 3);
    EXPECT_EQ(card.get_title(), "Layout");
    EXPECT_EQ(card.get_menu()->count(), 0);
    EXPECT_EQ(card.get_room()->parent(), &card);
    EXPECT_TRUE(card.get_room()->get_speakers().isEmpty());
}

TEST(settings_cards_test, set_room_copies_what_is_drawn_silently_and_reset_speakers_announces) {
    qsettings_room_3d card(nullptr, "Speakers");
    qt_3d_room* room = card.get_room();
    // Set before the spies exist, so this change is not counted in the zero total below.
    room->set_valid(true);
    QSignalSpy speakers(room, &qt_3d_room::speakers_changed);
    QSignalSpy current(room, &qt_3d_room::current_speaker_changed);
    QSignalSpy valid(room, &qt_3d_room::valid_changed);

    qt_3d_room other(nullptr, {Speaker::FRONT_LEFT, Speaker::CENTER});
    other.update({Speaker::FRONT_LEFT, Speaker::CENTER}, 3, 2, Speaker::CENTER);
    card.set_room(&other);
    // The speakers come out as numbers in the order given, not sorted: FRONT_LEFT as 4, then
    // CENTER as 1.
    EXPECT_EQ(room->get_speakers(), (QVariantList{4, 1}));
    EXPECT_EQ(room->get_current_speaker(), 1);
    EXPECT_EQ(room->get_current_position(), 2);
    EXPECT_EQ(room->get_number_of_positions(), 3);
    EXPECT_TRUE(room->get_valid()) << "valid is the view's, not copied";
    // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
    EXPECT_EQ(speakers.count() + current.count() + valid.count(), 0);

    std::vector<Speaker> pair{Speaker::FRONT_LEFT, Speaker::FRONT_RIGHT};
    card.reset_speakers(pair);
    EXPECT_EQ(speakers.count(), 1);
    EXPECT_EQ(room->get_speakers(), (QVariantList{4, 5}));
}

}  // namespace
