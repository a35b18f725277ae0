// The pairing tool's cards over the speakers' rows: one card per speaker, titled with its name,
// retitled as the name is edited, and a room that shows the speaker's place once refreshed.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <QObject>

#include <deque>
#include <vector>

#include "pairing_rooms.h"
#include "ui/bindings/te_speaker_room_model.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"

namespace {

using namespace qor3_qml_cpp;
using PI_TYPE = PI_TYPE_WRAPPER::PI_TYPE;
using qor::Speaker_ID;
using qor::test::paired_speaker;

// Stores each id as a plain int, so the comparison with get_speakers() is on numbers, entry by
// entry and in order.
QVariantList places(std::initializer_list<Speaker_ID> ids) {
    QVariantList list;
    for (auto id : ids) list << static_cast<int>(id);
    return list;
}

class te_speaker_room_model : public ::testing::Test {
protected:
    // Each room is built over an element of the caller's deque, and the tests below see edits
    // arrive in those elements. Declare the deque before the model so that it outlives it.
    settings_model<qsettings_room_3d> bind(std::deque<paired_speaker>& values) {
        std::vector<qor::te_speaker_room> rooms;
        for (auto& v : values) rooms.push_back(qor::test::pairing_room(v));
        return bind_te_speaker_room(&parent, std::move(rooms));
    }
    // Index 0 is the name, 1 the type and 2 the paired flag; the title test pins this order.
    QPropertyInterfaceBase* row(qsettings_room_3d& card, int i) {
        return card.get_settings()->at(static_cast<std::size_t>(i));
    }

    // A fixture member, so it outlives the model local to a test body whose cards have it as their
    // parent.
    QObject parent;
};

TEST_F(te_speaker_room_model, no_speakers_give_no_cards) {
    std::deque<paired_speaker> none;
    auto model = bind(none);
    EXPECT_TRUE(model.cards.empty());
    // No expectation follows: the refresh passes by returning when there is nothing to walk over.
    model.refresh();
}

TEST_F(te_speaker_room_model, one_card_per_speaker_titled_with_its_name_and_its_rows_in_order) {
    std::deque<paired_speaker> values{{"Den Left", 0, true}, {"Den Right", 1, false}};
    auto model = bind(values);
    // Asserted rather than expected, because the loop indexes cards by the same count.
    ASSERT_EQ(model.cards.size(), 2u);
    const char* titles[] = {"Den Left", "Den Right"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto& card = *model.cards[i];
        EXPECT_EQ(card.get_title(), titles[i]) << "the name as typed, without its prefix";
        EXPECT_EQ(card.parent(), &parent);
        ASSERT_EQ(card.get_settings()->count(), 3);
        EXPECT_EQ(row(card, 0)->get_type(), PI_TYPE::TEXT_BOX);
        EXPECT_EQ(row(card, 0)->get_label(), "Name");
        EXPECT_EQ(row(card, 1)->get_type(), PI_TYPE::STRING_LIST_SELECTOR);
        EXPECT_EQ(row(card, 1)->get_label(), "Type");
        EXPECT_EQ(row(card, 2)->get_type(), PI_TYPE::BOOL_TYPE);
        EXPECT_EQ(row(card, 2)->get_label(), "Paired");
        EXPECT_FALSE(row(card, 2)->get_enabled()) << "the paired flag is shown, not edited";
        EXPECT_TRUE(row(card, 0)->get_enabled());
    }
    EXPECT_NE(model.keep_alive, nullptr);
}

TEST_F(te_speaker_room_model, editing_the_name_retitles_the_card_at_once) {
    std::deque<paired_speaker> values{{"Den Left", 0, true}};
    auto model = bind(values);
    auto& card = *model.cards[0];
    // Attached after binding, so the single signal expected below comes from the edit and not from
    // building the card.
    QSignalSpy titled(&card, &qsettings_room_3d::title_changed);
    auto* name = qobject_cast<QPITextbox*>(row(card, 0));
    ASSERT_NE(name, nullptr);
    name->set_value("Kitchen");
    EXPECT_EQ(card.get_title(), "Kitchen");
    EXPECT_EQ(values[0].name, "Kitchen");
    EXPECT_EQ(titled.count(), 1);
}

TEST_F(te_speaker_room_model, rooms_stay_empty_until_the_refresh_and_then_follow_the_type) {
    std::deque<paired_speaker> values{{"Den Left", 0, true}, {"Den Right", 1, true}};
    auto model = bind(values);
    // Binding alone leaves a room empty, even though the type is already known from the values.
    for (auto& card : model.cards) EXPECT_TRUE(card->get_room()->get_speakers().isEmpty());
    model.refresh();
    EXPECT_EQ(model.cards[0]->get_room()->get_speakers(), places({Speaker_ID::FRONT_LEFT}));
    EXPECT_EQ(model.cards[1]->get_room()->get_speakers(), places({Speaker_ID::FRONT_RIGHT}));

    auto* type = qobject_cast<QPIStringListSelector*>(row(*model.cards[0], 1));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->values(), (QStringList{"Left", "Right"}));
    // Index 1 is "Right", so the stored type goes from 0 to 1 and the room from FRONT_LEFT to
    // FRONT_RIGHT. No second refresh() is called: after the first one, the room follows the
    // selector itself.
    type->set_index(1);
    EXPECT_EQ(values[0].type, 1u);
    EXPECT_EQ(model.cards[0]->get_room()->get_speakers(), places({Speaker_ID::FRONT_RIGHT}));
}

}  // namespace
