// The Configuration cards over a current-family processor's rows, its context read from the
// scripted processor: the cards, their rows in order, every label a known text, and the rooms
// that place the speakers and follow a height edit, and the distance labels that follow a unit.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "support/profiles/gn4_read_context.h"
#include "support/windows/qt_messages.h"
#include "ui/bindings/configuration_model.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_string_list.h"

namespace {

using namespace qor3_qml_cpp;
using qor::gn4_model_type;
using qor::gn4_priv::vhk_gn4_measurement_context;
using labels = std::vector<std::string>;
using codes = std::vector<int>;

qor::mini_pals::logging::LocalLogger LOG_GN4_CONFIG_TEST("GN4_CONFIG_TEST");

std::vector<int> ids(const qt_3d_room& room) {
    std::vector<int> out;
    for (const auto& v : room.property("speakers").toList()) out.push_back(v.toInt());
    return out;
}

labels row_labels(qsettings_room_3d& card) {
    labels out;
    for (int i = 0; i < card.get_settings()->count(); ++i) {
        out.push_back(card.get_settings()->at(static_cast<std::size_t>(i))->get_label().toStdString());
    }
    return out;
}

struct configuration_model_current_receiver_test : ::testing::Test {
    void SetUp() override {
        auto read = qor::test::read_context(qor::test::scripted_processor(), gn4_model_type::processor);
        ASSERT_TRUE(read);
        // Every profile measured, so that every room shows its speakers.
        for (auto& [profile, v] : read->values.profiles) v.enabled = true;
        context = std::move(read);
    }
    settings_model<qsettings_room_3d> bind() {
        qor::calculations::calculator_base_args args{pool, LOG_GN4_CONFIG_TEST, caps, *context};
        return bind_configuration(args, nullptr, context);
    }
    vhk_gn4_measurement_context& gn4() { return static_cast<vhk_gn4_measurement_context&>(*context); }

    qor::worker_threadpool pool;
    qor::target_capabilities caps;
    std::unique_ptr<qor::measurement_context> context;
};

const labels first_profile = {"Name",      "Number of positions", "Front Left Distance", "Fronts",
                              "Wides",     "Centers",             "Surrounds",           "Backs",
                              "Heights 1", "Heights 2",           "Heights 3",           "Subwoofers"};

TEST_F(configuration_model_current_receiver_test, the_processor_has_a_profile_wide_card_and_four_profile_cards) {
    qor::test::qt_messages messages;
    auto model = bind();
    ASSERT_EQ(model.cards.size(), 5u);
    EXPECT_EQ(model.cards[0]->get_title(), "Profile Wide Settings");
    EXPECT_EQ(row_labels(*model.cards[0]), (labels{"Units", "Height 1", "Height 2", "Height 3"}));
    const char* const titles[] = {"Measurement A", "Measurement B", "Measurement C", "Measurement D"};
    for (std::size_t i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.cards[i]->get_title(), titles[i - 1]);
        labels expected = first_profile;
        if (i > 1) expected.insert(expected.begin(), "Enabled");
        EXPECT_EQ(row_labels(*model.cards[i]), expected);
    }
    auto* height_1 = static_cast<QPIStringListSelector*>(model.cards[0]->get_settings()->at(1));
    EXPECT_EQ(height_1->values().size(), 9);
    EXPECT_EQ(height_1->values().at(1), "Front Dolby");
    EXPECT_EQ(height_1->index(), 1);
    for (auto const& m : messages.all()) {
        EXPECT_FALSE(m.contains("translation string not found")) << m.toStdString();
    }
}

TEST_F(configuration_model_current_receiver_test, the_rooms_place_the_speakers_and_follow_a_height_edit) {
    auto model = bind();
    model.refresh();
    // Front Dolby for the first heights, the back in-ceiling places for the other two; the
    // third profile has no backs, so its surrounds sit at the side.
    const codes wide = {4, 1, 5, 30, 31, 2, 3, 6, 7, 10, 11, 12, 13, 24, 25, 24, 25};
    const std::vector<codes> read = {
        wide,
        {4, 1, 5, 2, 3, 6, 7, 10, 11, 12, 13, 24, 25, 24, 25},
        wide,
        {4, 1, 5, 2, 8, 9, 12, 13},
        {4, 1, 5},
    };
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(ids(*model.cards[i]->get_room()), read[i]) << i;

    // "Height 1" to Back Dolby: both later heights go off, the first heights move to the back
    // Dolby places, and the third profile, without backs, loses them.
    static_cast<QPIStringListSelector*>(model.cards[0]->get_settings()->at(1))->set_index(6);
    EXPECT_EQ(gn4().values.sound3d_height2_selection, qor::gn4_priv::Sound3DHeight2Selection::off);
    const codes moved = {4, 1, 5, 30, 31, 2, 3, 6, 7, 10, 11, 18, 19};
    const std::vector<codes> after = {
        moved, {4, 1, 5, 2, 3, 6, 7, 10, 11, 18, 19}, moved, {4, 1, 5, 2, 8, 9}, {4, 1, 5},
    };
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(ids(*model.cards[i]->get_room()), after[i]) << i;
    auto* height_2 = static_cast<QPIStringListSelector*>(model.cards[0]->get_settings()->at(2));
    EXPECT_EQ(height_2->values(), QStringList({"Off"}));
    EXPECT_FALSE(height_2->get_enabled());
}

// A change of unit leaves a distance of 0 at 0, yet its label must read in the new unit; the
// other distances are converted as well.
TEST_F(configuration_model_current_receiver_test, every_distance_label_follows_a_change_of_unit) {
    gn4().values.units = qor::distance_units::Metric;
    const double distances[] = {0, 300, 0, 455};
    std::size_t n = 0;
    for (auto& [profile, v] : gn4().values.profiles) v.front_left_distance = distances[n++ % 4];
    auto model = bind();
    std::vector<QPISlider*> rows;
    for (std::size_t i = 1; i < model.cards.size(); ++i) {
        auto* row = model.cards[i]->get_settings()->at(i == 1 ? 2 : 3);
        ASSERT_EQ(row->get_label(), "Front Left Distance") << i;
        rows.push_back(static_cast<QPISlider*>(row));
    }
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->get_formatted_label(), "Front Left Distance: 0.00 m");
    EXPECT_EQ(rows[1]->get_formatted_label(), "Front Left Distance: 3.00 m");
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (auto* row : rows) spies.push_back(std::make_unique<QSignalSpy>(row, &QPISlider::value_changed));

    auto* units = static_cast<QPIStringListSelector*>(model.cards[0]->get_settings()->at(0));
    ASSERT_EQ(units->get_label(), "Units");
    units->set_index(0);
    ASSERT_EQ(gn4().values.units, qor::distance_units::Imperial);
    const char* const imperial[] = {"0' 0\"", "9' 10\"", "0' 0\"", "15' 0\""};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spies[i]->count(), 1);
        EXPECT_EQ(rows[i]->property("formatted_label").toString().toStdString(),
                  std::string("Front Left Distance: ") + imperial[i]);
    }
    // And back: the zero reads in metres again, once.
    units->set_index(1);
    EXPECT_EQ(spies[0]->count(), 2);
    EXPECT_EQ(rows[0]->get_formatted_label(), "Front Left Distance: 0.00 m");
}

}  // namespace
