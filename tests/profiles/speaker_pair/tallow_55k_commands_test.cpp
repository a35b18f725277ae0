// The speaker pair's measurement commands: each sequence as (code, value) pairs for a paired and
// a single speaker, and the pair gates run by the real engine against the two simulated
// speakers, which must each receive only the copies meant for them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/special_commands.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"
#include "speaker_pair_fixture.h"

namespace qor {
namespace {

using tallow_55k_detail::quick_measurement_context_implementation;
using tallow_55k_detail::t55k_measurement_context_implementation;
using test::code_and_value;
using test::codes_of;
using codes = std::vector<code_and_value>;

// Checks the profile's command generators in two ways. The first tests walk a generator without an
// engine and compare codes, values, delays and gate fields, so both branches of a pair gate show
// up. The later ones open a simulated speaker through the fixture, run the same generators on the
// engine and compare the setters that were really written, which shows what the gates skipped.
// Where a generator comes with a context, the run fills that context, so it is read only
// afterwards.
tallow_55k const& model() { return tallow_55k::T55K(); }

t55k_measurement_context_implementation context(bool paired) { return {5, paired}; }

// Sets only the pair flag and leaves the other fields at their defaults, so the sequences built
// from it depend on pairing and on the arguments passed.
quick_measurement_context_implementation quick(bool paired) {
    quick_measurement_context_implementation q;
    q.pair = paired;
    return q;
}

// A stop sends QORCRP before QORCLS, while a start sends QORCLS 0 first and QORCRP 1 last. The
// comparison is ordered, so swapping either pair fails.
const codes unpaired_stop{{"QORCRP", "0"}, {"QORCLS", "0"}};
// The left speaker gets both of its stops before the right one gets any. A paired start sends all
// four first, whichever side is about to play.
const codes paired_stops{{"lQORCRP", "0"}, {"lQORCLS", "0"}, {"rQORCRP", "0"}, {"rQORCLS", "0"}};
// Both branches are listed because codes_of pops every command and runs no gate. On the engine the
// first BTPAIR query can skip CTRL and the second can skip lCTRL and rCTRL.
const codes gated_release{{"BTPAIR", "?"}, {"CTRL", "0"}, {"BTPAIR", "?"}, {"lCTRL", "0"}, {"rCTRL", "0"}};

// Takes its first argument by value, so appending leaves the shared stop constants unchanged for
// the other rows.
codes plus(codes a, codes const& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The generator is built by a callable, so it is created inside the loop under the row's trace
// name and not while the table is set up.
struct sequence_case {
    const char* name;
    std::function<target_profile::generator()> build;
    codes expected;
};

TEST(tallow_55k_commands, every_sequence_sends_its_codes_and_values_in_order) {
    // Only the left and right speakers can start a sweep on a pair. With the plain t55k speaker, a
    // paired context yields just the four stops, the same as with no speaker.
    auto const* s = basic_speaker::t55k();
    auto const* left = basic_speaker::t55k_left();
    auto const* right = basic_speaker::t55k_right();
    auto const* none = basic_speaker::not_a_speaker();
    const std::vector<sequence_case> cases{
        {"unpaired start", [&] { return model().chirp_commands(context(false), s, false); },
         {{"QORCLS", "0"}, {"QORCRP", "1"}}},
        {"unpaired stop", [&] { return model().chirp_commands(context(false), none, false); }, unpaired_stop},
        {"paired right", [&] { return model().chirp_commands(context(true), right, false); },
         plus(paired_stops, {{"rQORCLS", "0"}, {"rQORCRP", "1"}})},
        {"paired left", [&] { return model().chirp_commands(context(true), left, false); },
         plus(paired_stops, {{"lQORCLS", "0"}, {"lQORCRP", "1"}})},
        {"paired t55k", [&] { return model().chirp_commands(context(true), s, false); }, paired_stops},
        {"paired stop", [&] { return model().chirp_commands(context(true), none, false); }, paired_stops},
        {"paired entering for a measurement",
         [&] {
             // The context is local to the lambda and gone before codes_of walks the commands, so
             // the generator has to take what it needs from it while it is being built.
             auto c = context(true);
             return model().exclusive_control_commands(true, true, &c);
         },
         {{"lCTRL", "1"},
          {"rCTRL", "1"},
          {"lZ1POW", "1"},
          {"rZ1POW", "1"},
          {"lQORMEN", "0"},
          {"rQORMEN", "0"},
          {"lQORPRC", "0"},
          {"rQORPRC", "0"}}},
        {"unpaired entering for a measurement",
         [&] {
             auto c = context(false);
             return model().exclusive_control_commands(true, true, &c);
         },
         {{"CTRL", "1"}, {"Z1POW", "1"}, {"QORMEN", "0"}, {"QORPRC", "0"}}},
        {"unpaired entering for an upload",
         [&] {
             // With false as second argument only control is taken: no power-on, and QORMEN and
             // QORPRC stay as they are.
             auto c = context(false);
             return model().exclusive_control_commands(true, false, &c);
         },
         {{"CTRL", "1"}}},
        {"paired leaving",
         [&] {
             // Leaving sends only the release of control on each side, even with the measurement
             // argument true. Power, QORMEN and QORPRC are not set back.
             auto c = context(true);
             return model().exclusive_control_commands(false, true, &c);
         },
         {{"lCTRL", "0"}, {"rCTRL", "0"}}},
        {"entering without a context", [&] { return model().exclusive_control_commands(true, false, nullptr); }, {}},
        {"leaving without a context", [&] { return model().exclusive_control_commands(false, false, nullptr); },
         gated_release},
        {"quick set-up, paired, correction applied", [&] { return quick(true).set_up(true, nullptr); },
         {{"lQORMEN", "1"}, {"rQORMEN", "1"}, {"lQORPRC", "1"}, {"rQORPRC", "1"}}},
        {"quick set-up, unpaired, no correction", [&] { return quick(false).set_up(false, nullptr); },
         {{"QORMEN", "0"}, {"QORPRC", "0"}}},
        {"quick sweep, paired right", [&] { return quick(true).start_sweep(right); },
         plus(paired_stops, {{"rQORCLS", "0"}, {"rQORCRP", "1"}})},
        {"quick sweep stop, paired", [&] { return quick(true).stop_sweep(); }, paired_stops},
        {"quick tear-down, paired", [&] { return quick(true).tear_down(true, nullptr); }, paired_stops},
        {"quick tear-down, unpaired", [&] { return quick(false).tear_down(false, nullptr); }, unpaired_stop},
        {"pre-measurement", [&] { return model().pre_measurement_commands().first; },
         {{"Z1POW", "1"}, {"BTPAIR", "?"}}},
        {"pre-quick-measurement", [&] { return model().pre_quick_measurement_commands().first; },
         {{"QORVAL", "?"},
          {"BTPAIR", "?"},
          {"BTPAIR", "?"},
          {"CTRL", "1"},
          {"BTPAIR", "?"},
          {"lCTRL", "1"},
          {"rCTRL", "1"},
          {"BTPAIR", "?"},
          {"Z1POW", "1"},
          {"BTPAIR", "?"},
          {"lZ1POW", "1"},
          {"rZ1POW", "1"}}},
        {"power on", [&] { return model().power_on_commands(); }, {{"Z1POW", "1"}}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = c.build();
        // Has to be an ASSERT because the next line dereferences the generator. A null one ends
        // the whole test, whereas a wrong sequence still lets the remaining rows run.
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(codes_of(*g), c.expected);
    }
}

TEST(tallow_55k_commands, the_power_on_of_a_measurement_waits_longer_than_the_quick_one) {
    auto c = context(true);
    auto enter = model().exclusive_control_commands(true, true, &c);
    auto quick_set_up = model().pre_quick_measurement_commands().first;
    auto full_set_up = model().pre_measurement_commands().first;
    // Gives the delay of the first command with that code. It restarts the generator on each call
    // because the same one is searched several times, for lZ1POW, then rZ1POW, then lCTRL.
    const auto delay_of = [](command_generator& g, std::string const& code) {
        g.restart();
        while (g.hasMore()) {
            auto* b = dynamic_cast<basic_command*>(g.pop());
            if (b != nullptr && b->code == code) return b->delay;
        }
        // A missing code gives -1 ms, which equals none of the expected delays, so a renamed
        // command fails the test instead of passing unnoticed.
        return std::chrono::milliseconds(-1);
    };
    EXPECT_EQ(delay_of(*enter, "lZ1POW"), std::chrono::milliseconds(30000));
    EXPECT_EQ(delay_of(*enter, "rZ1POW"), std::chrono::milliseconds(30000));
    // The 30000 ms belong to the power-on alone; a control command in the same sequence keeps the
    // default delay.
    EXPECT_EQ(delay_of(*enter, "lCTRL"), basic_command::default_delay);
    EXPECT_EQ(delay_of(*full_set_up, "Z1POW"), std::chrono::milliseconds(30000));
    EXPECT_EQ(delay_of(*quick_set_up, "lZ1POW"), basic_command::default_delay);
}

TEST(tallow_55k_commands, a_gate_is_a_getter_only_pair_query_that_skips_the_copies_it_guards) {
    auto g = model().exclusive_control_commands(false, false, nullptr);
    g->restart();
    auto* first = dynamic_cast<conditional_skip_x_command*>(g->pop());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->description(), "ex skip check command");
    EXPECT_EQ(first->mode, basic_command::validate_mode::getter_only);
    // A speaker answering "1" is paired, so the one command after this gate, the unprefixed CTRL,
    // is skipped.
    EXPECT_EQ(first->expected, "1");
    EXPECT_EQ(first->count, 1u);
    // The gate has to point at the generator that holds it, since it is that generator's next
    // commands it passes over.
    EXPECT_EQ(first->generator, g.get());
    // Drops the unprefixed CTRL that lies between the two gates.
    g->pop();
    auto* second = dynamic_cast<conditional_skip_x_command*>(g->pop());
    ASSERT_NE(second, nullptr);
    // The opposite case: a single speaker answers "0" and passes over two commands, lCTRL and
    // rCTRL. The count must match the number of copies behind the gate, so adding a copy means
    // raising it.
    EXPECT_EQ(second->expected, "0");
    EXPECT_EQ(second->count, 2u);
}

// ---- over the engine, against the simulated speakers

class tallow_55k_gates : public test::speaker_pair_fixture {
protected:
    // Keeps the written order and drops each text with a question mark, which removes the gates'
    // own BTPAIR queries from the comparison.
    std::vector<std::string> setters_written() const {
        std::vector<std::string> out;
        for (auto const& w : written) {
            if (w.find('?') == std::string::npos) out.push_back(w);
        }
        return out;
    }
};

// The kind of simulated speaker and its BTPAIR answer are separate fields, so that a paired
// speaker can also answer with a text that no gate expects.
struct gate_case {
    const char* name;
    bool paired;
    const char* btpair;
    std::vector<std::string> setters;
};

TEST_F(tallow_55k_gates, the_quick_set_up_reaches_each_speaker_only_as_the_copies_meant_for_it) {
    const std::vector<gate_case> cases{
        {"paired", true, "1", {"lCTRL1;", "rCTRL1;", "lZ1POW1;", "rZ1POW1;"}},
        {"single", false, "0", {"CTRL1;", "Z1POW1;"}},
        // "01" reads as paired but equals neither gate text: every copy goes out.
        {"answering 01", true, "01", {"CTRL1;", "lCTRL1;", "rCTRL1;", "Z1POW1;", "lZ1POW1;", "rZ1POW1;"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.paired, {{"BTPAIR", c.btpair}});
        // Drops anything written while opening, so the comparison covers only the run below.
        written.clear();
        auto [g, context] = model().pre_quick_measurement_commands();
        ASSERT_TRUE(run(g.get()));
        EXPECT_EQ(setters_written(), c.setters);
        auto& quick_context = dynamic_cast<quick_measurement_context_implementation&>(*context);
        // The flag comes from the answer's numeric value while the gates compare its text. That is
        // why "01" sets pair to true here although no gate skipped anything.
        EXPECT_EQ(quick_context.pair, c.paired);
        EXPECT_TRUE(quick_context.can_apply_correction(&basic_speaker_profile::profile1))
            << "the device reports a valid correction";
        // Closes the engine and then the connection before the next row opens its own. The
        // framework calls it once more after the test, when both pointers are already empty.
        TearDown();
    }
}

TEST_F(tallow_55k_gates, the_release_without_a_context_reaches_each_speaker_only_as_the_copies_meant_for_it) {
    const std::vector<gate_case> cases{
        {"paired", true, "1", {"lCTRL0;", "rCTRL0;"}},
        {"single", false, "0", {"CTRL0;"}},
        {"answering 01", true, "01", {"CTRL0;", "lCTRL0;", "rCTRL0;"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Control starts out as held under all three codes, so each release in the expected lists
        // has something to give back.
        open(c.paired, {{"BTPAIR", c.btpair}, {"CTRL", "1"}, {"lCTRL", "1"}, {"rCTRL", "1"}});
        written.clear();
        auto g = model().exclusive_control_commands(false, false, nullptr);
        ASSERT_TRUE(run(g.get()));
        EXPECT_EQ(setters_written(), c.setters);
        TearDown();
    }
}

TEST_F(tallow_55k_gates, a_single_speaker_refuses_a_prefixed_code_and_fails_the_run) {
    open(false);
    // A paired context makes the generator send prefixed codes with no gate before them, so
    // nothing holds them back from a single speaker.
    auto c = context(true);
    auto g = model().exclusive_control_commands(true, false, &c);
    EXPECT_FALSE(run(g.get()));
    EXPECT_TRUE(was_written("lCTRL1;"));
    // The run stops at the first refusal, so the right-hand copy is never sent.
    EXPECT_FALSE(was_written("rCTRL1;"));
}

struct flag_case {
    const char* qorval;
    const char* btpair;
    bool run_ok;
    bool valid;
    bool paired;
};

TEST_F(tallow_55k_gates, the_quick_queries_read_validity_and_pairing_as_hexadecimal_flags) {
    // "A" counts as set, which a decimal reading would not give. "x" fails the first query, so
    // neither flag is set. With "1" and "zz" the validity is already stored when the pairing query
    // fails, so valid stays true and the run still reports failure.
    const std::vector<flag_case> cases{
        {"0", "0", true, false, false},  {"1", "0", true, true, false},   {"A", "0", true, true, false},
        {"00", "0", true, false, false}, {"x", "0", false, false, false}, {"1", "zz", false, true, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.qorval) + "/" + c.btpair);
        open(false, {{"QORVAL", c.qorval}, {"BTPAIR", c.btpair}});
        auto [g, context] = model().pre_quick_measurement_commands();
        EXPECT_EQ(run(g.get()), c.run_ok);
        auto& q = dynamic_cast<quick_measurement_context_implementation&>(*context);
        EXPECT_EQ(q.can_apply_correction(&basic_speaker_profile::profile1), c.valid);
        EXPECT_EQ(q.pair, c.paired);
        TearDown();
    }
}

// Z1POW goes out before the pairing is known, so it carries no prefix for either kind of speaker;
// the BTPAIR query after it then fills the flag.
TEST_F(tallow_55k_gates, the_pre_measurement_query_fills_the_pair_flag_of_the_new_context) {
    for (bool paired : {false, true}) {
        SCOPED_TRACE(paired);
        open(paired);
        auto [g, context] = model().pre_measurement_commands();
        ASSERT_TRUE(run(g.get()));
        auto& c = dynamic_cast<t55k_measurement_context_implementation&>(*context);
        EXPECT_EQ(c.pair, paired);
        EXPECT_EQ(c.num_pos, 5u);
        EXPECT_EQ(value("Z1POW"), "1") << "the connected speaker is switched on unprefixed";
        TearDown();
    }
}

}  // namespace
}  // namespace qor
