// The wireless family's measurement commands: the speaker queries and what their answers set,
// the sweep per speaker, the power-on and measurement mode with its correction-switch checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "profiles/wireless/zuv_detail.h"
#include "support/profiles/zuv_models.h"

namespace qor {
namespace {

using test::sent_command;
using test::texts_of;
using test::zuv_multi;
using test::zuv_single;
using zuv::zuv_measurement_context;

// Defaulted equality compares the members in one check. The brace lists in the tables fill them in
// this order: subwoofer, left, right.
struct flags {
    bool hassub, left, right;
    bool operator==(const flags&) const = default;
};

flags flags_of(zuv_measurement_context const& c) { return {c.hassub, c.left, c.right}; }

// The context handed out beside the generator is what the queries write to: verifying a reply
// stores the parsed flags there, so each row takes a new pair and starts from the defaults.
TEST(zuv_commands, speaker_queries_set_the_context) {
    struct row {
        std::size_t command;  // 0: SUB?;, 1: LSR?;
        const char* reply;
        VGR verdict;
        flags after;  // from the defaults: no subwoofer, left and right
    };
    // For LSR, 1 means left alone, 2 means right alone, and both 0 and 3 mean the pair. The whole
    // reply has to match: SUB10 fails although it begins with the valid SUB1. A failed or
    // unrelated reply leaves the flags as they were, and a reply to the other query is unrelated,
    // not failed.
    const std::vector<row> table{
        {0, "SUB1", VGR::done, {true, true, true}},     {0, "SUB0", VGR::done, {false, true, true}},
        {0, "SUB2", VGR::failed, {false, true, true}},  {0, "SUB10", VGR::failed, {false, true, true}},
        {0, "SUB", VGR::failed, {false, true, true}},   {0, "!SUB?", VGR::failed, {false, true, true}},
        {0, "LSR1", VGR::unrelated, {false, true, true}},
        {1, "LSR0", VGR::done, {false, true, true}},    {1, "LSR1", VGR::done, {false, true, false}},
        {1, "LSR2", VGR::done, {false, false, true}},   {1, "LSR3", VGR::done, {false, true, true}},
        {1, "LSR4", VGR::failed, {false, true, true}},  {1, "LSR12", VGR::failed, {false, true, true}},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.reply);
        auto [g, context] = zuv_multi().pre_measurement_commands();
        // A reference cast throws on a wrong type, so no null check is needed. The object still
        // belongs to context, which must outlive c.
        auto& c = dynamic_cast<zuv_measurement_context&>(*context);
        ASSERT_EQ(flags_of(c), (flags{false, true, true}));
        const auto sent = texts_of(*g);
        ASSERT_EQ(sent, (std::vector<sent_command>{{"check if subwoofer is connected", "", "SUB?;"},
                                                   {"check switch position", "", "LSR?;"}}));
        command* cmd = nullptr;
        // Pops one command more than the index: row value 0 stops at SUB?;, value 1 pops twice and
        // stops at LSR?;.
        for (std::size_t i = 0; i <= r.command; ++i) cmd = g->pop();
        // This call has the side effect under test, so it must come before the flags are read.
        EXPECT_EQ(cmd->verify_getter(r.reply), r.verdict);
        EXPECT_EQ(flags_of(c), r.after);
    }
}

TEST(zuv_commands, the_single_model_asks_nothing_and_keeps_its_defaults) {
    auto [g, context] = zuv_single().pre_measurement_commands();
    ASSERT_NE(g, nullptr);
    // Having nothing to ask gives an empty generator, not a null one, so a caller can run it
    // without a special case.
    EXPECT_FALSE(g->hasMore());
    auto const& c = dynamic_cast<zuv_measurement_context const&>(*context);
    EXPECT_EQ(flags_of(c), (flags{true, false, false}));
    EXPECT_TRUE(c.single_speaker);

    auto [quick, quick_context] = zuv_single().pre_quick_measurement_commands();
    EXPECT_FALSE(quick->hasMore());
    ASSERT_NE(quick_context, nullptr);
    // The quick path does send something for the multi-speaker model: a single power-on command,
    // with neither of the speaker queries.
    auto [multi_quick, multi_context] = zuv_multi().pre_quick_measurement_commands();
    EXPECT_EQ(texts_of(*multi_quick), (std::vector<sent_command>{{"power on", "Z1POW1;", "Z1POW?;"}}));
}

TEST(zuv_commands, one_sweep_value_per_speaker) {
    struct row {
        ZuvBase const& model;
        speaker const* spkr;
        const char* setter;  // "" for no generator
    };
    // Stands for "no speaker" as a real object, not a null pointer, so its name can still be read
    // for the trace and the description.
    auto const* none = basic_speaker::not_a_speaker();
    // The number in the setter depends on the model as well as the speaker: right is 2 on the
    // multi-speaker model but 1 on the single one, where it shares the value of the model's own
    // speaker. Zero goes with no speaker on both. Center has no value on the multi-speaker model
    // and yields a null generator.
    const std::vector<row> table{
        {zuv_multi(), none, "QORCRP0;"},
        {zuv_multi(), basic_speaker::left(), "QORCRP1;"},
        {zuv_multi(), basic_speaker::right(), "QORCRP2;"},
        {zuv_multi(), basic_speaker::subwoofer(), "QORCRP3;"},
        {zuv_multi(), basic_speaker::center(), ""},
        {zuv_single(), none, "QORCRP0;"},
        {zuv_single(), basic_speaker::right(), "QORCRP1;"},
        {zuv_single(), basic_speaker::zuv_model_speaker(), "QORCRP1;"},
    };
    for (const row& r : table) {
        SCOPED_TRACE(std::string(r.model.name()) + " " + std::string(r.spkr->name()));
        auto [ignored, context] = r.model.pre_measurement_commands();
        auto g = r.model.chirp_commands(*context, r.spkr, false);
        if (std::string(r.setter).empty()) {
            EXPECT_EQ(g, nullptr);
            continue;
        }
        ASSERT_NE(g, nullptr);
        const std::string description = "Starting the QOR sweep for speaker '" + std::string(r.spkr->name()) + "'";
        EXPECT_EQ(texts_of(*g), (std::vector<sent_command>{{description, r.setter, "QORCRP?;"}}));
        // Rewinds the generator after its texts were listed, so that pop returns the sweep command
        // again.
        g->restart();
        command* c = g->pop();
        (void)c->setter();
        // The expected answer is the setter without its closing semicolon: QORCRP2; is confirmed
        // by QORCRP2.
        EXPECT_EQ(c->verify_getter(std::string(r.setter).substr(0, std::string(r.setter).size() - 1)), VGR::done);
    }
    // Both calls return null here, unlike the empty generator of the single model's queries, so
    // callers must check before using the result.
    EXPECT_EQ(zuv_multi().calibrate(), nullptr);
    EXPECT_EQ(zuv_multi().power_on_commands(), nullptr);
}

TEST(zuv_commands, measurement_mode_switches_the_correction_off_and_on) {
    struct row {
        bool enter;
        bool measurement;
        std::vector<sent_command> sent;
    };
    // Leaving mirrors entering: control is taken before the correction goes off, and the
    // correction is back on before control is released. Without the measurement flag the
    // correction is not touched and just the control command remains.
    const std::vector<row> table{
        {true, false, {{"Acquiring exclusive control...", "CTRL1;", "CTRL?;"}}},
        {true,
         true,
         {{"Acquiring exclusive control...", "CTRL1;", "CTRL?;"},
          {"Preparing for measurement...", "QOREN0;", "QOREN?;"}}},
        {false,
         true,
         {{"Turning QOR on...", "QOREN1;", "QOREN?;"}, {"Releasing exclusive control...", "CTRL0;", "CTRL?;"}}},
        {false, false, {{"Releasing exclusive control...", "CTRL0;", "CTRL?;"}}},
    };
    for (const row& r : table) {
        // The bools print as digits, so entering without measurement is traced as 10.
        SCOPED_TRACE(std::to_string(r.enter) + std::to_string(r.measurement));
        auto g = zuv_multi().exclusive_control_commands(r.enter, r.measurement, nullptr);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(texts_of(*g), r.sent);
    }
}

TEST(zuv_commands, the_correction_switch_accepts_both_answer_forms) {
    struct row {
        bool enter;  // true: the "off" check of entering, false: the "on" check of leaving
        const char* reply;
        VGR verdict;
    };
    // The short and long forms agree on the wanted digit but differ on the opposite one. When
    // leaving waits for 1, QOREN0 is not_yet, while QOR0 is unrelated and so does not count as an
    // answer to this query.
    const std::vector<row> table{
        {false, "QOR1", VGR::done},       {false, "QOREN1", VGR::done},   {false, "QOREN0", VGR::not_yet},
        {false, "QOR0", VGR::unrelated},  {false, "CTRL1", VGR::unrelated},
        {true, "QOR0", VGR::done},        {true, "QOREN0", VGR::done},    {true, "QOREN1", VGR::not_yet},
        {true, "QOR1", VGR::unrelated},
    };
    for (const row& r : table) {
        SCOPED_TRACE(std::string(r.enter ? "enter " : "leave ") + r.reply);
        auto g = zuv_multi().exclusive_control_commands(r.enter, true, nullptr);
        g->restart();
        command* c = g->pop();
        // Entering puts the control command first, so its correction check is the second command;
        // when leaving it is the first.
        if (r.enter) c = g->pop();
        // Stops the row if the command order changes, since the verdicts below make sense for this
        // query alone.
        ASSERT_EQ(c->getter().text, "QOREN?;");
        EXPECT_EQ(c->verify_getter(r.reply), r.verdict);
    }
}

}  // namespace
}  // namespace qor
