// The Configuration cards over a family's customisation rows: which row each kind of binding
// becomes, what the labels read, how the rows follow the bindings, and which cards there are.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/type_erased_binding.h"
#include "support/windows/qt_messages.h"
#include "support/fakes/fake_measurement_context.h"
#include "ui/bindings/configuration_model.h"
#include "ui/qml_types/string_helper.h"
#include "ui/bindings/type_erased_bind_handler_impl.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"

namespace {

using namespace qor3_qml_cpp;
using PI_TYPE = PI_TYPE_WRAPPER::PI_TYPE;
using qor::basic_speaker;

qor::mini_pals::logging::LocalLogger LOG_CONFIG_MODEL_TEST("CONFIG_MODEL_TEST");

// These addresses are the keys of the per-profile maps below, and get_profile_name() compares
// against them, so a profile is recognised by identity and not by its name.
const qor::speaker_profile* p1 = &qor::basic_speaker_profile::profile1;
const qor::speaker_profile* p2 = &qor::basic_speaker_profile::profile2;

// A family's context whose customisation the test writes: profile-wide rows of every kind, and
// per-profile rows.
struct scripted_context : qor::test::fake_measurement_context {
    std::string name = "<NOTR>Living room";
    bool sub_on = true;
    double level = 1.5;
    // The second of the values 5, 6 and 7 offered below, so the selector starts at index 1.
    unsigned long positions = 6;
    // Both switches are read inside customize(), so a test has to set them before it calls bind().
    bool with_profile_wide = true;
    bool profile2_speakers = true;
    // What customize() handed out, for the test to change afterwards.
    qor::basic_bool_type_erased_binding* sub_binding = nullptr;
    // Like its neighbours, a plain pointer into what customize() returned: null until bind() has
    // run, and valid only while those bindings live.
    qor::basic_ranged_type_erased_binding<unsigned long>* positions_binding = nullptr;
    measured_speakers_property* wide_speakers = nullptr;

    std::unique_ptr<qor::measurement_context> clone() const override {
        return std::make_unique<scripted_context>(*this);
    }
    // The first profile's name is an ordinary text to translate, the other carries the "<NOTR>"
    // mark, so the card titles cover both ways.
    std::string get_profile_name(qor::speaker_profile const* profile) const override {
        return profile == p1 ? "Measurement B" : "<NOTR>Cinema";
    }
    // The bindings point at this context's own fields, so the context must outlive the model made
    // from them. The order of the pushes is the order of the rows on the card.
    customize_results customize() override {
        customize_results r;
        if (with_profile_wide) {
            // The 12 in the descriptor becomes the text box's maximum length.
            r.rows.push_back(std::make_unique<qor::basic_text_type_erased_binding>(
                "Name", &name, qor::value_descriptor_t<unsigned long>{0, 12, 1}));
            // The last argument starts the binding disabled; the enabled flag test relies on that.
            auto sub = std::make_unique<qor::basic_bool_type_erased_binding>("Subwoofers", &sub_on, false);
            // Taken before the move, which leaves the local pointer null.
            sub_binding = sub.get();
            r.rows.push_back(std::move(sub));
            // Values and labels pair up by position: choosing index 2 shows "seven" and writes 7.
            auto pos = std::make_unique<qor::basic_ranged_type_erased_binding<unsigned long>>(
                "Number of positions", &positions, std::vector<unsigned long>{5, 6, 7},
                std::vector<std::string>{"5", "6", "<NOTR>seven"});
            positions_binding = pos.get();
            r.rows.push_back(std::move(pos));
            // The formatter cuts the value to a whole number, so the starting level of 1.5 reads
            // "1 dB".
            r.rows.push_back(std::make_unique<qor::basic_real_t_type_erased_binding>(
                "<NOTR>Trim", &level, qor::value_descriptor_t<double>{-6, 6, 0.5},
                [](double v) { return std::to_string(static_cast<int>(v)) + " dB"; }));
            r.measured_speakers = std::make_unique<measured_speakers_property>(
                std::vector<qor::speaker const*>{basic_speaker::left(), basic_speaker::subwoofer()});
            wide_speakers = r.measured_speakers.get();
        }
        qor::measurement_context::binding_rows first;
        first.push_back(std::make_unique<qor::basic_bool_type_erased_binding>("No such key", &sub_on));
        r.profile_rows[p1] = std::move(first);
        // The bare lookup inserts an empty row list. This is enough to give the second profile a
        // card, one without settings.
        r.profile_rows[p2];
        r.profile_measured_speakers[p1] =
            std::make_unique<measured_speakers_property>(std::vector<qor::speaker const*>{basic_speaker::center()});
        if (profile2_speakers) {
            r.profile_measured_speakers[p2] =
                std::make_unique<measured_speakers_property>(std::vector<qor::speaker const*>{basic_speaker::right()});
        }
        return r;
    }
};

struct configuration_model_test : ::testing::Test {
    // The context goes in by reference both times and the fixture stays its owner, which is why
    // scripted() can still reach it after the binding.
    settings_model<qsettings_room_3d> bind() {
        qor::calculations::calculator_base_args args{pool, LOG_CONFIG_MODEL_TEST, caps, *context};
        return bind_configuration(args, nullptr, context);
    }
    // The downcast holds because the fixture fills the pointer with a scripted_context.
    scripted_context& scripted() { return static_cast<scripted_context&>(*context); }

    qor::worker_threadpool pool;
    qor::target_capabilities caps;
    std::unique_ptr<qor::measurement_context> context = std::make_unique<scripted_context>();
};

QPropertyInterfaceBase* row_of(qsettings_room_3d& card, std::size_t i) { return card.get_settings()->at(i); }

// Reads the speakers through the Qt property system, as QML would, and keeps their order; the
// numbers are Speaker_ID values.
std::vector<int> ids(const qt_3d_room& room) {
    std::vector<int> out;
    for (const auto& v : room.property("speakers").toList()) out.push_back(v.toInt());
    return out;
}

TEST_F(configuration_model_test, each_binding_kind_becomes_its_row_in_binding_order) {
    // Created before bind(), so the warning about the unknown key is caught whether it is raised
    // while binding or when a label is read.
    qor::test::qt_messages messages;
    auto model = bind();
    // One card for the profile-wide rows, then one for each of the two profiles.
    ASSERT_EQ(model.cards.size(), 3u);
    auto& wide = *model.cards[0];
    EXPECT_EQ(wide.get_title(), "Profile Wide Settings");
    ASSERT_EQ(wide.get_settings()->count(), 4);
    const PI_TYPE types[] = {PI_TYPE::TEXT_BOX, PI_TYPE::BOOL_TYPE, PI_TYPE::STRING_LIST_SELECTOR, PI_TYPE::SLIDER};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(row_of(wide, i)->get_type(), types[i]) << i;

    // "<NOTR>" texts lose the mark untranslated; unknown keys are framed and logged.
    EXPECT_EQ(row_of(wide, 3)->get_label(), "Trim");
    // The "Trim" label and the formatted value are joined by the row; 1.5 has been cut to 1 by the
    // formatter.
    EXPECT_EQ(row_of(wide, 3)->property("formatted_label").toString(), "Trim: 1 dB");
    EXPECT_EQ(row_of(*model.cards[1], 0)->get_label(), "!No such key!");
    EXPECT_TRUE(messages.contains(QtWarningMsg, "WARNING: translation string not found: No such key"));
    auto* selector = static_cast<QPIStringListSelector*>(row_of(wide, 2));
    EXPECT_EQ(selector->values(), QStringList({"5", "6", "seven"}));
    EXPECT_EQ(selector->index(), 1);
    auto* text = static_cast<QPITextbox*>(row_of(wide, 0));
    EXPECT_EQ(text->value(), "<NOTR>Living room");  // a value is shown as it is
    EXPECT_EQ(text->max_length(), 12);

    // The rows edit the context itself.
    selector->set_index(2);
    EXPECT_EQ(scripted().positions, 7u);
    text->set_value("Den");
    EXPECT_EQ(scripted().name, "Den");
}

TEST_F(configuration_model_test, card_titles_of_the_profiles) {
    auto model = bind();
    ASSERT_EQ(model.cards.size(), 3u);
    EXPECT_EQ(model.cards[1]->get_title(), string_helper::get_measurement_translation("Measurement B"));
    EXPECT_EQ(model.cards[1]->get_title(), "Measurement B");  // no catalogue is loaded here
    EXPECT_EQ(model.cards[2]->get_title(), "Cinema");
    // The second profile has an empty row list, yet its card is still there.
    EXPECT_EQ(model.cards[2]->get_settings()->count(), 0);
}

TEST_F(configuration_model_test, the_enabled_flag_follows_the_binding_and_announces_each_real_change) {
    // Has to come first, since sub_binding is filled in while binding.
    auto model = bind();
    auto* sub = row_of(*model.cards[0], 1);
    EXPECT_FALSE(sub->get_enabled());
    EXPECT_TRUE(row_of(*model.cards[0], 0)->get_enabled());
    QSignalSpy changed(sub, SIGNAL(enabled_changed()));
    scripted().sub_binding->enabled.set(true);
    // The binding notifies even though the value is already true, so it is the row that must drop
    // the repeat and leave the count at 1.
    scripted().sub_binding->enabled.set_and_notify(true);  // told again, unchanged
    EXPECT_TRUE(sub->get_enabled());
    EXPECT_EQ(changed.count(), 1);
    scripted().sub_binding->enabled.set(false);
    EXPECT_FALSE(sub->get_enabled());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(configuration_model_test, unchanged_labels_do_not_notify_and_changed_ones_replace_them) {
    auto model = bind();
    auto* selector = static_cast<QPIStringListSelector*>(row_of(*model.cards[0], 2));
    QSignalSpy values(selector, SIGNAL(values_changed()));
    QSignalSpy label(selector, SIGNAL(label_changed()));
    auto& binding = *scripted().positions_binding;
    // The row compares the texts it shows, not the ones it is given, so neither a repeated list
    // nor a differently marked one reaches the view.
    binding.labels.set_and_notify({"5", "6", "<NOTR>seven"});
    EXPECT_EQ(values.count(), 0);
    binding.labels.set_and_notify({"<NOTR>5", "6", "<NOTR>seven"});  // other texts, the same labels
    EXPECT_EQ(values.count(), 0);
    binding.name.set("<NOTR>Number of positions");  // another text, the same label
    EXPECT_EQ(label.count(), 0);
    binding.name.set("5");  // a number reads as itself
    EXPECT_EQ(label.count(), 1);
    EXPECT_EQ(selector->get_label(), "5");
    // Here the shown texts do differ, so the whole list is replaced with a single signal.
    binding.labels.set_and_notify({"5", "10"});
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(selector->values(), QStringList({"5", "10"}));
}

TEST_F(configuration_model_test, rooms_show_their_speakers_from_the_refresh_on) {
    auto model = bind();
    // Binding alone places no speakers; the rooms stay empty until refresh() is called.
    for (auto& card : model.cards) EXPECT_TRUE(ids(*card->get_room()).empty());
    model.refresh();
    EXPECT_EQ(ids(*model.cards[0]->get_room()),
              (std::vector<int>{static_cast<int>(qor::Speaker_ID::FRONT_LEFT),
                                static_cast<int>(qor::Speaker_ID::SUBWOOFER_LEFT)}));
    EXPECT_EQ(ids(*model.cards[1]->get_room()), (std::vector<int>{static_cast<int>(qor::Speaker_ID::CENTER)}));
    EXPECT_EQ(ids(*model.cards[2]->get_room()), (std::vector<int>{static_cast<int>(qor::Speaker_ID::FRONT_RIGHT)}));
    // After that first refresh the room follows its speakers property by itself, without a second
    // call.
    scripted().wide_speakers->set({basic_speaker::center()});
    EXPECT_EQ(ids(*model.cards[0]->get_room()), (std::vector<int>{static_cast<int>(qor::Speaker_ID::CENTER)}));
}

TEST_F(configuration_model_test, no_profile_wide_bindings_no_such_card) {
    scripted().with_profile_wide = false;
    scripted().profile2_speakers = false;  // a family that forgot one: an empty room, nothing worse
    auto model = bind();
    // Without profile-wide rows or speakers that card is left out, and the first profile's card
    // moves up to position 0.
    ASSERT_EQ(model.cards.size(), 2u);
    EXPECT_EQ(model.cards[0]->get_title(), "Measurement B");
    // The second profile has no speakers entry at all now, so refresh() has to cope with the gap
    // and leave its room empty.
    model.refresh();
    EXPECT_TRUE(ids(*model.cards[1]->get_room()).empty());
    EXPECT_NE(model.keep_alive, nullptr);
}

TEST(type_erased_bind_handler_impl_test, a_failing_binding_leaves_no_rows_and_passes_on) {
    struct failing : qor::type_erased_binding {
        // Throws as soon as the handler visits it, standing for a binding that cannot be turned
        // into a row.
        void accept(qor::type_erased_bind_handler&) override { throw std::runtime_error("broken row"); }
    };
    bool on = true;
    std::vector<std::unique_ptr<qor::type_erased_binding>> bindings;
    bindings.push_back(std::make_unique<qor::basic_bool_type_erased_binding>("Enabled", &on));
    bindings.push_back(std::make_unique<failing>());
    // The good binding comes first, so the failure strikes after a row could already have been
    // made; the caller gets the exception and no partial list.
    EXPECT_THROW(rows_from_bindings(bindings.begin(), bindings.end()), std::runtime_error);
    bindings.pop_back();
    // With the failing entry removed, the same first binding converts normally, so the failed
    // attempt did not use it up.
    auto rows = rows_from_bindings(bindings.begin(), bindings.end());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->get_type(), PI_TYPE::BOOL_TYPE);
    EXPECT_EQ(rows[0]->get_label(), string_helper::get_translation(std::string_view("Enabled")));
}

}  // namespace
