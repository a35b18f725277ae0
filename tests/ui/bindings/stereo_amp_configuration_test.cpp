// The Configuration cards over the stereo amplifier's real context: the cards and their rows,
// the distance slider in the family's units, and a profile switched off.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/worker_threadpool.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"
#include "support/windows/qt_messages.h"
#include "ui/bindings/configuration_model.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_string_list.h"

namespace {

using namespace qor3_qml_cpp;
using PI_TYPE = PI_TYPE_WRAPPER::PI_TYPE;
namespace lyd = qor::lyd_amp_and_preamp;

// Runs the configuration cards against the context that the amplifier model itself creates, so
// labels, units and limits come from the real profile code. Edits through the rows are checked
// twice: in the settings of the context, and in the other rows or the room that depend on them.
// The distance is stored in one unit and shown in the chosen one, so switching units must change
// the slider's text and range together.
qor::mini_pals::logging::LocalLogger LOG_STEREO_CONFIG_TEST("STEREO_CONFIG_TEST");

QPropertyInterfaceBase* row_of(qsettings_room_3d& card, std::size_t i) { return card.get_settings()->at(i); }

// Reads the room through its Qt property, the same way QML sees it, and keeps the order of the
// speakers.
std::vector<int> ids(const qt_3d_room& room) {
    std::vector<int> out;
    for (const auto& v : room.property("speakers").toList()) out.push_back(v.toInt());
    return out;
}

TEST(stereo_amp_configuration, the_cards_edit_the_real_context) {
    qor::test::qt_messages messages;
    auto const& model = qor::stereo_amp_and_preamp::stereo_integrated_amp();
    std::unique_ptr<qor::measurement_context> context = model.pre_measurement_commands().second;
    ASSERT_NE(context, nullptr);
    // The cast to a reference throws std::bad_cast if the model hands out another type of context,
    // so c refers to the very settings the cards edit.
    auto& c = dynamic_cast<lyd::measurement_context_implementation&>(*context);
    // Stored in centimetres: 345 is shown as 3.45 m below.
    c.settings.at(&qor::basic_speaker_profile::profile1).front_left_distance = 345;
    c.settings.at(&qor::basic_speaker_profile::profile3).enabled = true;

    qor::worker_threadpool pool;
    qor::calculations::calculator_base_args args{pool, LOG_STEREO_CONFIG_TEST, model.capabilities(), *context};
    auto cards = bind_configuration(args, nullptr, context);
    ASSERT_EQ(cards.cards.size(), 5u);
    EXPECT_EQ(cards.cards[0]->get_title(), "Profile Wide Settings");
    // Units alone; then Name, Front Left Distance, Number of positions and Subwoofers, after
    // an Enabled switch on every profile but the first.
    const std::vector<int> rows{1, 4, 5, 5, 5};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(cards.cards[i]->get_settings()->count(), rows[i]) << i;
    }
    EXPECT_EQ(cards.cards[1]->get_title(), "Measurement A");
    EXPECT_EQ(cards.cards[3]->get_title(), "Measurement C");

    // The first profile has no Enabled switch, so Name is row 0 and the distance is row 1.
    auto& first = *cards.cards[1];
    ASSERT_EQ(row_of(first, 1)->get_type(), PI_TYPE::SLIDER);
    auto* distance = static_cast<QPISlider*>(row_of(first, 1));
    EXPECT_EQ(distance->get_label(), "Front Left Distance");
    EXPECT_TRUE(distance->get_formatted_label().endsWith("3.45 m")) << distance->get_formatted_label().toStdString();
    EXPECT_EQ(distance->max(), 900.0);

    auto* units = static_cast<QPIStringListSelector*>(row_of(*cards.cards[0], 0));
    EXPECT_EQ(units->values(), QStringList({"Imperial", "Metric"}));
    units->set_index(0);
    EXPECT_EQ(c.units, qor::distance_units::Imperial);
    // 345 cm are 135.8 inches, rounded to 136, which is 11 feet and 4 inches. The upper limit
    // converts likewise: 900 cm are 354.3 inches, giving 354.
    EXPECT_TRUE(distance->get_formatted_label().endsWith("11' 4\"")) << distance->get_formatted_label().toStdString();
    EXPECT_EQ(distance->max(), 354.0);
    EXPECT_EQ(distance->step(), 2.0);

    cards.refresh();
    // Card 0 holds the profile-wide settings, so card 3 is the third profile, with its Enabled
    // switch in row 0.
    auto& third = *cards.cards[3];
    EXPECT_EQ(ids(*third.get_room()).size(), 2u);
    auto* enabled = static_cast<QPIBoolType*>(row_of(third, 0));
    enabled->set_value(false);
    EXPECT_FALSE(c.settings.at(&qor::basic_speaker_profile::profile3).enabled);
    // Switching the profile off disables the four rows below the switch. The switch itself stays
    // usable, or the profile could not be switched on again.
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(row_of(third, static_cast<std::size_t>(i))->get_enabled()) << i;
    }
    EXPECT_TRUE(enabled->get_enabled());
    EXPECT_TRUE(ids(*third.get_room()).empty());
    // Covers the whole test, as the recorder was made before the cards: no label may lack its
    // translation.
    EXPECT_FALSE(messages.contains(QtWarningMsg, "translation string not found"));
}

}  // namespace
