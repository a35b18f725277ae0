// The electrostatic family's commands: the sweeps, the QOR mode, the erase and the properties
// of a single speaker and of a pair, whose partner is addressed behind "F1".

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "device/basic_command.h"
#include "device/basic_property_impl.h"
#include "support/profiles/command_texts.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/electrostatic/sc_esl_detail.h"

namespace qor {
namespace {

using test::sent_command;
using test::texts_of;

// Checks the texts of the commands that a single and a paired model build, without a device. The
// tests ask a model for a generator, read out its commands and compare description, setter and
// getter with what is expected. For most steps the model's pairing decides whether a command with
// the "F1" prefix joins the plain one, and which of the two goes first depends on the step.
// Replies are judged through verify_getter, and properties by the queries they would send.
sc_esl const& single() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(0)); }
sc_esl const& pair() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(1)); }

speaker const* LW() { return basic_speaker::left_woofer(); }
speaker const* RW() { return basic_speaker::right_woofer(); }

// One context serves both models, and its pair flag is set even when the single model uses it. The
// "stop" row still expects one command from the single model, so chirp_commands must take the
// pairing from the model.
const sc_esl_detail::measurement_context_implementation any_context(5, true);

TEST(sc_esl_commands, each_step_reaches_the_main_speaker_and_the_partner_in_its_order) {
    struct row {
        const char* what;
        std::function<target_profile::generator(sc_esl const&)> build;
        std::vector<sent_command> on_single;
        // Order matters, since the vectors are compared element by element: stop, enter and leave
        // go to the main speaker first, while erase takes the partner first and finishes both
        // erases before the first reset.
        std::vector<sent_command> on_pair;
    };
    const sent_command stop{"Stopping the QOR sweep", "QORCRP0;", "QORCRP?;"};
    const sent_command stop_partner{"Stopping the QOR sweep", "F1QORCRP0;", "F1QORCRP?;"};
    const sent_command start{"Starting the QOR sweep", "QORCRP1;", "QORCRP?;"};
    // The single model is expected to send this too: for a woofer sweep the speaker passed in
    // picks the prefix, so the right woofer gives "F1" whatever the pairing.
    const sent_command start_partner{"Starting the QOR sweep", "F1QORCRP1;", "F1QORCRP?;"};
    const sent_command enter{"Entering QOR mode", "QORREQ1;", "QORREQ?;"};
    const sent_command enter_partner{"Entering QOR mode", "F1QORREQ1;", "F1QORREQ?;"};
    const sent_command leave{"Exiting QOR mode", "QORREQ0;", "QORREQ?;"};
    const sent_command leave_partner{"Exiting QOR mode", "F1QORREQ0;", "F1QORREQ?;"};
    const std::vector<row> rows = {
        {"stop",
         [](sc_esl const& m) { return m.chirp_commands(any_context, speaker::none(), false); },
         {stop},
         {stop, stop_partner}},
        {"Left Woofer", [](sc_esl const& m) { return m.chirp_commands(any_context, LW(), false); }, {start}, {start}},
        {"Right Woofer",
         [](sc_esl const& m) { return m.chirp_commands(any_context, RW(), false); },
         {start_partner},
         {start_partner}},
        {"enter",
         [](sc_esl const& m) { return m.exclusive_control_commands(true, true, nullptr); },
         {enter},
         {enter, enter_partner}},
        {"leave",
         [](sc_esl const& m) { return m.exclusive_control_commands(false, false, &any_context); },
         {leave},
         {leave, leave_partner}},
        {"erase",
         [](sc_esl const& m) { return m.erase_commands(); },
         {{"Erasing QOR", "PRGS11;", "PRGS1?;"}, {"Resetting speaker", "RST;", ""}},
         {{"Erasing QOR", "F1PRGS11;", "F1PRGS1?;"},
          {"Erasing QOR", "PRGS11;", "PRGS1?;"},
          {"Resetting speaker", "F1RST;", ""},
          {"Resetting speaker", "RST;", ""}}},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        for (auto const& [m, expected] : {std::pair{&single(), &r.on_single}, std::pair{&pair(), &r.on_pair}}) {
            auto g = r.build(*m);
            ASSERT_NE(g, nullptr) << m->name();
            EXPECT_EQ(texts_of(*g), *expected) << m->name();
        }
    }
    // These steps answer with a null generator, unlike the pre-measurement step below, which gives
    // a generator with no commands in it. A caller has to test for null before running them.
    EXPECT_EQ(single().power_on_commands(), nullptr);
    EXPECT_EQ(single().calibrate(), nullptr);
    EXPECT_EQ(single().reserved_commands(), nullptr);
}

// A reply completes the command when it is a leading part of the setter. For entering, the setter
// is "QORREQ1;": "QORREQ1" and "QORREQ" match from its start, while "QORREQ0" and "QORREQ?" differ
// at the seventh character and leave the command incomplete.
TEST(sc_esl_commands, the_qor_mode_takes_any_leading_part_of_its_setter_as_the_answer) {
    struct row {
        bool enter;
        const char* reply;
        bool completes;
    };
    for (const row r : {row{true, "QORREQ1", true}, row{true, "QORREQ", true}, row{true, "QORREQ0", false},
                        row{true, "QORREQ?", false}, row{false, "QORREQ", true}, row{false, "QORREQ0", true},
                        row{false, "QORREQ1", false}}) {
        auto g = pair().exclusive_control_commands(r.enter, false, nullptr);
        auto* c = g->pop();
        c->setter();
        EXPECT_EQ(c->verify_getter(r.reply) == VGR::done, r.completes) << r.enter << " " << r.reply;
    }
    // The partner's command judges the partner's answers alike.
    auto g = pair().exclusive_control_commands(false, false, nullptr);
    // Drops the main speaker's command, which comes first in the pair's list, so that the next pop
    // gives the partner's.
    g->pop();
    auto* partner = g->pop();
    EXPECT_EQ(partner->verify_getter("F1QORREQ"), VGR::done);
    EXPECT_NE(partner->verify_getter("F1QORREQ1"), VGR::done);
}

TEST(sc_esl_commands, pre_measurement_asks_nothing_and_the_model_decides_the_speakers) {
    for (auto const* m : {&single(), &pair()}) {
        auto [g, context] = m->pre_measurement_commands();
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->hasMore());
        auto const& c = dynamic_cast<sc_esl_detail::measurement_context_implementation const&>(*context);
        EXPECT_EQ(c.num_pos, 5u);
        EXPECT_EQ(c.paired, m->is_paired());
        auto [q, quick] = m->pre_quick_measurement_commands();
        ASSERT_NE(q, nullptr);
        EXPECT_FALSE(q->hasMore());
        EXPECT_EQ(dynamic_cast<sc_esl_detail::quick_measurement_context_implementation const&>(*quick).paired,
                  m->is_paired());
    }
}

TEST(sc_esl_commands, properties_by_name) {
    const std::vector<std::string_view> names{property_name("qor_eq"), property_name("qor_val"),
                                              property_name("firmware_version"), property_name("supports_qor_mobile")};
    EXPECT_EQ(single().property_names(), names);
    EXPECT_EQ(pair().property_names(), names);

    // Collects the getters a property would send to read its value. The result of check_value is
    // dereferenced at once, so this doesn't suit a property that returns null there, such as
    // "supports_qor_mobile".
    auto queries = [](target_property& p) {
        std::vector<std::string> out;
        for (auto const& c : texts_of(*p.check_value())) out.push_back(c.getter);
        return out;
    };
    auto version_pair = pair().lookup_property(property_name("firmware_version"));
    ASSERT_NE(dynamic_cast<synced_version_t_property_impl*>(version_pair.get()), nullptr);
    EXPECT_EQ(queries(*version_pair), (std::vector<std::string>{"F1IDS?;", "IDS?;"}));
    auto version_single = single().lookup_property(property_name("firmware_version"));
    EXPECT_EQ(queries(*version_single), (std::vector<std::string>{"IDS?;"}));
    EXPECT_TRUE(version_single->must_succeed);

    for (auto const* m : {&single(), &pair()}) {
        auto eq = m->lookup_property(property_name("qor_eq"));
        // A pair sends no "F1" query for this property or the next: both are read from the main
        // speaker alone, unlike the version.
        EXPECT_EQ(queries(*eq), (std::vector<std::string>{"QOREN?;"})) << m->name();
        EXPECT_TRUE(eq->must_succeed);
        auto valid = m->lookup_property(property_name("qor_val"));
        EXPECT_EQ(queries(*valid), (std::vector<std::string>{"QORVAL?;"}));
        EXPECT_EQ(valid->set_value(true), nullptr) << "read only";
        auto mobile = m->lookup_property(property_name("supports_qor_mobile"));
        ASSERT_NE(mobile, nullptr);
        ASSERT_TRUE(std::holds_alternative<bool>(mobile->get_value()));
        EXPECT_FALSE(std::get<bool>(mobile->get_value()));
        EXPECT_EQ(mobile->check_value(), nullptr) << "never asked of the device";
        EXPECT_EQ(m->lookup_property(property_name("master_volume")), nullptr);
        // The plain literal becomes a view of 16 characters, while the stored name has 17 with its
        // NUL, so the lookup finds nothing.
        EXPECT_EQ(m->lookup_property("firmware_version"), nullptr) << "names count their terminating NUL";
    }
}

}  // namespace
}  // namespace qor
