// The conditional skip through the real engine: the powered speaker pair's gate sequence, which
// sends either the plain command or its two side copies depending on the device's pair answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/connection_helper.h"
#include "device/special_commands.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/scripted_connection.h"

namespace {

using qor::basic_command;
using qor::basic_pcommand_generator;
using qor::conditional_skip_x_command;
using qor::test::scripted_connection;
using mode = basic_command::validate_mode;
using texts = std::vector<std::string>;

// A setter alone, "<code>1;", answered by its echo.
std::unique_ptr<basic_command> plain(const char* description, const char* code) {
    return std::make_unique<basic_command>(mode::setter_only, description, std::string(code) + "1", "", qor::set_only);
}

// Gate, plain command, gate, left copy, right copy.
std::unique_ptr<basic_pcommand_generator> gate_sequence() {
    auto g = std::make_unique<basic_pcommand_generator>();
    // The gate gets a plain pointer to the generator that owns it. Returning g moves only the
    // unique_ptr, so the generator's address, and with it this pointer, stays valid.
    g->append_command(std::make_unique<conditional_skip_x_command>("ex skip check command", "BTPAIR", "1", g.get(), 1));
    g->append_command(plain("exclusive control", "CTRL"));
    // The two gates test opposite answers: "1" drops the one plain command after the first gate,
    // "0" drops the two side copies after this one.
    g->append_command(std::make_unique<conditional_skip_x_command>("ex skip check command", "BTPAIR", "0", g.get(), 2));
    g->append_command(plain("exclusive control", "lCTRL"));
    g->append_command(plain("exclusive control", "rCTRL"));
    return g;
}

class conditional_skip_test : public ::testing::Test {
protected:
    void SetUp() override {
        // The responder reads pair_answer at each request, so a test can change the answer after
        // SetUp and between runs.
        conn->on_send = [this](std::string_view request) -> texts {
            const std::string r = qor::test::without_terminator(request);
            if (r == "BTPAIR?") return {"BTPAIR" + pair_answer + ";"};
            return {r + ";"};
        };
    }

    std::string pair_answer;
    // Members are initialised in declaration order: the connection needs the clock, and the engine
    // needs both, so these three lines cannot be swapped.
    std::shared_ptr<qor::test::fake_clock> clock = std::make_shared<qor::test::fake_clock>();
    std::shared_ptr<scripted_connection> conn = std::make_shared<scripted_connection>(clock);
    qor::connection_helper engine{conn, clock};
};

TEST_F(conditional_skip_test, the_pair_answer_selects_which_gated_commands_are_sent) {
    struct row {
        const char* answer;
        texts sent;
    };
    // Both gates always ask, so "BTPAIR?;" appears twice in each row. The gate compares the whole
    // value: "10" does not count as "1", and an answer matching neither gate lets all three plain
    // commands through.
    const row rows[] = {
        {"1", {"BTPAIR?;", "BTPAIR?;", "lCTRL1;", "rCTRL1;"}},
        {"0", {"BTPAIR?;", "CTRL1;", "BTPAIR?;"}},
        {"2", {"BTPAIR?;", "CTRL1;", "BTPAIR?;", "lCTRL1;", "rCTRL1;"}},
        {"10", {"BTPAIR?;", "CTRL1;", "BTPAIR?;", "lCTRL1;", "rCTRL1;"}},
        {"", {"BTPAIR?;", "CTRL1;", "BTPAIR?;", "lCTRL1;", "rCTRL1;"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.answer);
        conn->sent.clear();
        pair_answer = r.answer;
        auto g = gate_sequence();
        EXPECT_TRUE(engine.execute(g.get()));
        EXPECT_EQ(conn->sent, r.sent);
        EXPECT_FALSE(g->hasMore());
    }
}

TEST_F(conditional_skip_test, a_rerun_after_a_reconnect_gates_again) {
    auto g = gate_sequence();
    pair_answer = "1";
    ASSERT_TRUE(engine.execute(g.get()));
    EXPECT_EQ(conn->sent, (texts{"BTPAIR?;", "BTPAIR?;", "lCTRL1;", "rCTRL1;"}));

    // Closing the connection makes execute reconnect before it sends. The same generator is used
    // again, so "CTRL1;" in the second run proves that a skip lasts for one run and does not
    // remove the command.
    conn->open = false;
    conn->sent.clear();
    pair_answer = "0";
    ASSERT_TRUE(engine.execute(g.get()));
    EXPECT_EQ(conn->reconnects, 1);
    EXPECT_EQ(conn->sent, (texts{"BTPAIR?;", "CTRL1;", "BTPAIR?;"}));
}

TEST_F(conditional_skip_test, a_skip_past_the_end_takes_only_what_is_left_and_an_unrelated_line_skips_nothing) {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(plain("first", "A"));
    // Five commands are to be skipped but one is left. The skip stops at the end of the list, and
    // the run still counts as a success.
    g->append_command(std::make_unique<conditional_skip_x_command>("gate", "BTPAIR", "1", g.get(), 5));
    g->append_command(plain("skipped", "B"));
    pair_answer = "1";
    EXPECT_TRUE(engine.execute_internal(g.get()));
    EXPECT_EQ(conn->sent, (texts{"A1;", "BTPAIR?;"}));
    EXPECT_FALSE(g->hasMore());

    // A line that answers another query is not the gate's answer and skips nothing.
    basic_pcommand_generator silent;
    silent.append_command(std::make_unique<conditional_skip_x_command>("gate", "BTPAIR", "1", &silent, 1));
    silent.append_command(plain("after", "C"));
    // Popping by hand stands in for the engine here. After restart and one pop the generator
    // stands just behind the gate, so hasMore tells directly whether "C1;" has been skipped.
    silent.restart();
    auto* gate = silent.pop();
    EXPECT_EQ(gate->verify_getter("XYZ1"), qor::VGR::unrelated);
    EXPECT_TRUE(silent.hasMore());
    EXPECT_EQ(gate->verify_getter("BTPAIR1"), qor::VGR::done);
    EXPECT_FALSE(silent.hasMore());
}

}  // namespace
