// Random and truncated byte streams against the line framing, the reply rules, the reply
// parsers and the engine: no crash, no hang, no exception out of the engine, and every reply
// judged as an independent statement of the rules says.
#include <gtest/gtest.h>

#include <random>

#include "device/basic_command_generator.h"
#include "device/basic_property_impl.h"
#include "device/command_parser_impl.h"
#include "device/connection_helper.h"
#include "device/reply_framer.h"
#include "support/fakes/fake_clock.h"
#include "support/log_capture.h"
#include "support/fakes/scripted_connection.h"

using namespace std::chrono_literals;
using qor::basic_command;
using qor::VGR;
using qor::VSR;
using mode = qor::basic_command::validate_mode;

namespace {

const bool capture = qor::test::install_log_capture();

// Texts drawn mostly from the protocol's own characters, so that near-misses are common.
std::string random_text(std::mt19937& rng, std::size_t max_len, bool with_separators) {
    static const std::string common = "VOL-20?!;PWR1IDS.5";
    // The explicit length keeps the NUL byte; built from the bare literal alone, the string would
    // end after ";\n" and lose that separator.
    static const std::string separators = std::string(";\n\0", 3);
    std::uniform_int_distribution<std::size_t> len(0, max_len);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string s;
    const std::size_t n = len(rng);
    for (std::size_t i = 0; i < n; ++i) {
        const int k = kind(rng);
        // With separators, one draw in ten gives a separator, seven in ten a common character and
        // two in ten an arbitrary byte. Without them a ';' can still turn up, since the common set
        // holds one.
        if (with_separators && k == 0) {
            s.push_back(separators[rng() % separators.size()]);
        } else if (k <= 7) {
            s.push_back(common[rng() % common.size()]);
        } else {
            s.push_back(static_cast<char>(rng() % 256));
        }
    }
    return s;
}

// substr clamps its length, so a text shorter than the prefix compares unequal instead of
// throwing.
bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The setter rules, stated directly (recursion is fine for short texts).
bool ref_accepts(std::string_view reply, const basic_command& c) {
    // An unfinished echo counts as acceptance. With a set_text of "VOL-20", the replies "", "VOL",
    // "VOL-2" and "VOL-20.5" pass, while "VOL-3" does not. A command with an empty set_text
    // accepts whatever it hears.
    return reply.empty() || reply == c.code ||
           (!c.set_text.empty() && starts(std::string_view(c.set_text).substr(0, c.set_text.size() - 1), reply)) ||
           c.set_text.empty() || starts(reply, c.set_text);
}
VSR ref_setter(std::string_view reply, const basic_command& c) {
    // Acceptance is tried before refusal, so for the code "!V" the reply "!V" is an echo and not a
    // rejection.
    if (ref_accepts(reply, c)) return VSR::accepted;
    if (!reply.empty() && reply[0] == '!') {
        if (ref_setter(reply.substr(1), c) != VSR::unrelated) return VSR::rejected;
        // One more character may stand between the '!' and the text: "!1VOL" is unrelated after
        // one cut but accepted after two, hence rejected. Without the size check, "!x" would be
        // cut down to an empty text, which counts as accepted, and so become a rejection.
        if (reply.size() >= 3 && ref_setter(reply.substr(2), c) != VSR::unrelated) return VSR::rejected;
    }
    return VSR::unrelated;
}

// The query rules.
VGR ref_getter(std::string_view reply, const basic_command& c) {
    // The test for a leading '!' also proves the reply non-empty before back() reads it, and the
    // size tests keep substr in range. For "VOL", both "!VOL?" and "!1VOL?" are failures; "!VOL"
    // lacks the question mark and goes on to the rules below.
    if (starts(reply, "!") && reply.back() == '?' &&
        ((reply.size() >= 1 + c.code.size() && reply.substr(1, c.code.size()) == c.code) ||
         (reply.size() >= 2 + c.code.size() && reply.substr(2, c.code.size()) == c.code))) {
        return VGR::failed;
    }
    const bool answers = starts(reply, c.code);
    if (!c.set_text.empty()) {
        // The comparator decides before the code prefix counts, so one that matches everything
        // yields done even for a foreign reply. not_yet means the right code with another value,
        // such as "VOL-30" while "VOL-20" is awaited.
        if (c.comparator(reply, c.set_text)) return VGR::done;
        return answers ? VGR::not_yet : VGR::unrelated;
    }
    return answers ? VGR::done : VGR::unrelated;
}

}  // namespace

TEST(engine_fuzz, framing_matches_a_byte_by_byte_model) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        qor::reply_framer f;
        std::vector<std::string> got, want;
        std::string current;
        std::string stream = random_text(rng, 3000, true);
        if (round % 10 == 0) stream += std::string(2100 + rng() % 3000, 'x');  // past the buffer
        for (char b : stream) {
            // Empty lines count too: ";;" at the start of a stream gives two, and a separator
            // right after a full buffer adds an empty line behind the full one.
            if (b == ';' || b == '\n' || b == '\0') {
                want.push_back(current);
                current.clear();
            } else {
                current.push_back(b);
                if (current.size() == qor::reply_framer::buffer_size) {
                    want.push_back(current);
                    current.clear();
                }
            }
        }
        std::size_t at = 0;
        while (at < stream.size()) {
            std::size_t chunk = std::min<std::size_t>(1 + rng() % 700, stream.size() - at);
            // At most 99 lines per chunk: the ring's overflow rule is tested on its own.
            std::size_t lines = 0;
            for (std::size_t i = 0; i < chunk; ++i) {
                const char b = stream[at + i];
                if ((b == ';' || b == '\n' || b == '\0') && ++lines == 99) {
                    chunk = i + 1;
                    break;
                }
            }
            // Chunks of 1 to 700 bytes split lines at arbitrary places, so the framer has to carry
            // a partial line from one feed to the next. Draining after each feed keeps earlier
            // lines from adding to the 99.
            f.feed(stream.data() + at, chunk);
            at += chunk;
            while (auto line = f.pop_line()) got.push_back(*line);
        }
        ASSERT_EQ(got, want) << "round " << round;
        ASSERT_EQ(f.bytes_waiting(), current.size());
    }
}

TEST(engine_fuzz, every_reply_gets_the_verdict_of_the_rules) {
    std::mt19937 rng(99);
    // The last entry has a code that itself starts with '!', where echo and refusal look alike.
    // The reference functions ignore the mode, so the command with mode::none must get its
    // verdicts by the same rules.
    std::vector<basic_command> commands{
        basic_command(mode::both, "volume", "VOL", "-20"),
        basic_command(mode::both, "ids", "IDS"),
        basic_command(mode::none, "reset", "RST", "", qor::set_only),
        basic_command(mode::both, "set", "VOL", "-2", &basic_command::always_matches_comparator),
        basic_command(mode::both, "bang", "!V", "1"),
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string reply = random_text(rng, 12, false);
        // A fresh copy for each reply keeps anything a verify call stores from reaching the next
        // reply.
        for (auto c : commands) {
            ASSERT_EQ(c.verify_setter(reply), ref_setter(reply, c)) << c.code << " '" << reply << "'";
            ASSERT_EQ(c.verify_getter(reply), ref_getter(reply, c)) << c.code << " '" << reply << "'";
        }
    }
}

TEST(engine_fuzz, reply_parsers_never_throw_and_follow_the_base_verdict) {
    std::mt19937 rng(7);
    double d = 0;
    bool b = false;
    qor::version_t v;
    std::string s;
    char ch = 0;
    qor::basic_property_impl number("n", "VOL", qor::base_basic_property_impl::int_checker);
    qor::basic_property_impl real("r", "VOL", qor::base_basic_property_impl::double_checker);
    // The checks further down pick parsers by position: 3 is text, 4 the single character and 5
    // the comparison with "0012", so a new entry belongs at the end.
    std::vector<std::shared_ptr<qor::command_parser>> parsers{
        std::make_shared<qor::command_parser>(qor::command_parser::selection_parser(d), mode::both, "d", "QB"),
        std::make_shared<qor::command_parser>(qor::command_parser::selection_parser(b), mode::both, "b", "QB"),
        std::make_shared<qor::command_parser>(qor::command_parser::selection_parser(v), mode::both, "v", "QB"),
        std::make_shared<qor::command_parser>(qor::command_parser::selection_parser(s), mode::both, "s", "QB"),
        std::make_shared<qor::command_parser>(qor::command_parser::selection_parser(ch), mode::both, "c", "QB"),
        std::make_shared<qor::command_parser>(qor::command_parser::make_equality_parser("0012"), mode::both, "e",
                                              "QB"),
    };
    for (int round = 0; round < 8000; ++round) {
        // Odd rounds carry the code, so their value part gets parsed; even rounds rarely start
        // with "QB" and mostly exercise the passing on of the base verdict.
        const std::string reply = (round % 2 ? "QB" : "") + random_text(rng, 24, false);
        basic_command base(mode::both, "x", "QB");
        const VGR base_verdict = base.verify_getter(reply);
        for (auto& p : parsers) {
            VGR r{};
            ASSERT_NO_THROW(r = p->verify_getter(reply)) << reply;
            if (base_verdict != VGR::done) {
                ASSERT_EQ(r, base_verdict) << reply;
            } else {
                ASSERT_TRUE(r == VGR::done || r == VGR::failed) << reply;
            }
        }
        if (base_verdict == VGR::done) {
            const std::string_view value = base.result_value();
            ASSERT_EQ(parsers[3]->verify_getter(reply), VGR::done);  // any text
            ASSERT_EQ(parsers[4]->verify_getter(reply), value.size() == 1 ? VGR::done : VGR::failed);
            ASSERT_EQ(parsers[5]->verify_getter(reply), value == "0012" ? VGR::done : VGR::failed);
        }
        // The min keeps substr from throwing on replies shorter than two characters.
        std::string text = reply.substr(std::min<std::size_t>(2, reply.size()));
        // Both properties live through all rounds, so each text meets whatever state the earlier
        // ones left.
        ASSERT_NO_THROW(number.try_handle("VOL" + text)) << text;
        ASSERT_NO_THROW(real.try_handle("VOL" + text)) << text;
    }
}

TEST(engine_fuzz, random_streams_never_hang_or_throw_out_of_the_engine) {
    ASSERT_TRUE(capture);
    std::mt19937 rng(2024);
    for (int round = 0; round < 150; ++round) {
        auto clock = std::make_shared<qor::test::fake_clock>();
        auto conn = std::make_shared<qor::test::scripted_connection>(clock);
        // Every request is answered with a random, possibly truncated, possibly valid reply.
        conn->on_send = [&rng](std::string_view req) {
            std::vector<std::string> chunks;
            std::string reply;
            switch (rng() % 4) {
                case 0: reply = std::string(req); break;                               // echo
                case 1: reply = std::string(req).substr(0, rng() % (req.size() + 1)); break;  // truncated
                case 2: reply = "VOL-20;IDS1.2.3;"; break;
                default: reply = random_text(rng, 80, true); break;
            }
            // Pieces of one to eight bytes split replies in mid-line. An empty reply produces no
            // chunk at all, so the device stays silent for that request.
            for (std::size_t at = 0; at < reply.size();) {
                const std::size_t n = 1 + rng() % 8;
                chunks.push_back(reply.substr(at, n));
                at += n;
            }
            return chunks;
        };
        if (round % 5 == 0) conn->chatter = random_text(rng, 10, false) + ";";
        qor::connection_helper engine(conn, clock);
        qor::basic_command_generator g;
        // Three deadlines of 300 ms over two runs come to 1.8 s, which leaves the 10 s limit below
        // ample room for slices and sleeps. A new command or a longer delay has to fit into it as
        // well.
        g.emplace_command(mode::both, "volume", "VOL", "-20", 300ms);
        g.emplace_command(mode::both, "ids", "IDS");
        g.at(1).set_delay(300ms);
        g.emplace_command(mode::setter_only, "reset", "RST", "", qor::set_only);
        g.at(2).set_delay(300ms);
        bool ok = false;
        ASSERT_NO_THROW(ok = engine.execute(&g)) << round;
        (void)ok;
        // Two runs at most (retry), three commands, each bounded by its deadline plus the
        // shortest slice and one not-yet sleep per answer.
        EXPECT_LT(clock->elapsed(), 10s) << round;
    }
}

TEST(engine_fuzz, a_command_that_hears_only_unrelated_lines_fails_at_its_deadline) {
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        auto clock = std::make_shared<qor::test::fake_clock>();
        auto conn = std::make_shared<qor::test::scripted_connection>(clock);
        conn->chatter = "XYZ" + std::to_string(rng() % 1000) + ";";
        conn->chatter_interval = std::chrono::milliseconds(1 + rng() % 50);
        qor::connection_helper engine(conn, clock);
        const auto delay = std::chrono::milliseconds(100 + rng() % 2000);
        auto g = qor::basic_command_generator();
        g.emplace_command(mode::both, "volume", "VOL", "-20", delay);
        // With a delay of 500 ms, the run has to end between 500 and 600 ms on the fake clock:
        // chatter may neither cut the wait short nor push the deadline back. A second run, which
        // execute may add, would break the upper bound.
        EXPECT_FALSE(engine.execute_internal(&g));
        EXPECT_GE(clock->elapsed(), delay);
        EXPECT_LE(clock->elapsed(), delay + 100ms);
    }
}
