// The single-letter protocol of the older USB subwoofers: the texts of the builders, how each
// command kind judges replies, and the sequences as they reach a device through the real
// legacy decorator and command engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "device/basic_command_generator.h"
#include "support/profiles/older_subwoofer_rig.h"
#include "profiles/registry/all_families.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_protocol.h"

namespace qor {
namespace {

using namespace usb_subs_detail;
using test::sent_command;
using test::texts_of;

// A 512-byte model and a 224-byte one, with their release numbers in the USB device table.
usb_subs const& model(std::size_t index) { return dynamic_cast<usb_subs const&>(*usb_subs::models().at(index)); }
usb_subs const& first_map_model() { return model(1); }    // HS101, release 0x0101
usb_subs const& second_map_model() { return model(15); }  // HS112, release 0x010F
// Each rig below is built from a model and the release number of that same model, so the two pairs
// have to be changed together.
constexpr std::uint16_t first_map_release = 0x0101;
constexpr std::uint16_t second_map_release = 0x010F;

// Checks the command texts without a device: the memory steps of each map, the word count that
// announces the image, and the block that carries it. The first two assertions compare addresses,
// so a model must point at the shared map object itself and an equal copy would fail.
TEST(usb_subs_texts, memory_set_up_word_count_and_block_of_each_map) {
    ASSERT_EQ(first_map_model().memory, &usb_subs::first_map());
    ASSERT_EQ(second_map_model().memory, &usb_subs::second_map());
    struct row {
        usb_subs_memory_map const& map;
        std::vector<sent_command> set_up;
        const char* word_count;
        const char* length_field;
        std::size_t hex_digits;
        std::size_t text_length;
    };
    // The numbers follow from the image length. For 512 bytes the word count is 256, sent as hex
    // 100. The block adds a four-byte check value, giving 516 bytes, or 0204 in the length field,
    // and 1032 hex digits. With ten characters of prefix, four of length and the closing semicolon
    // the text has 1047. For 224 bytes the same steps give 112 words (hex 70), 228 bytes (00E4),
    // 456 digits and 471 characters.
    const std::vector<row> rows = {
        {usb_subs::first_map(),
         {{"", "h0;", "H;"}, {"", "s70;", "S;"}, {"", "a0;", "A;"}},
         "<SEND_WITH_FAKE_RX_LF>u100;", "0204", 1032, 1047},
        {usb_subs::second_map(),
         {{"", "h0;", "H;"}, {"", "s1e;", "S;"}, {"", "a80;", "A;"}, {"", "M;", "<GET>"}},
         "<SEND_WITH_FAKE_RX_LF>u70;", "00E4", 456, 471},
    };
    // Entry i belongs to rows[i], so both lists must keep the same order. A reply is the bare
    // lower-case hex value, without the command letter or the semicolon.
    const std::vector<std::vector<std::string>> expected_replies = {{"0", "70", "0"}, {"0", "1e", "80"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto const& r = rows[i];
        SCOPED_TRACE(r.map.image_length);
        basic_pcommand_generator set_up;
        append_memory_setup(set_up, r.map);
        EXPECT_EQ(texts_of(set_up), r.set_up);
        // Only the three value steps are read back and compared. The second map's fourth step, M;,
        // has the echo getter instead, so the loop stops at three for both maps.
        for (std::size_t k = 0; k < 3; ++k) {
            auto& c = dynamic_cast<expected_result_command_helper&>(*set_up.commands.at(k));
            EXPECT_EQ(c.expected, expected_replies[i][k]);
        }

        auto count = make_word_count_command(r.map.image_length);
        EXPECT_EQ(count->setter().text, r.word_count);
        EXPECT_TRUE(count->getter().text.empty()) << "the decorator's own empty line accepts it";

        auto block = make_block_command(std::vector<std::uint8_t>(r.map.image_length, 0xFF));
        const std::string text(block->setter().text);
        EXPECT_EQ(text.size(), r.text_length);
        EXPECT_EQ(text.substr(0, 14), std::string("<RAW_SEND>") + r.length_field);
        EXPECT_EQ(text.back(), ';');
        EXPECT_EQ(text.size() - 15, r.hex_digits);
        // The search starts after the 14 characters of prefix and length. The first character that
        // is no upper-case hex digit must be the final semicolon, so one lower-case digit anywhere
        // in the data moves the result and fails.
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF", 14), text.size() - 1) << "upper-case hex only";
        EXPECT_EQ(block->getter().text, "<GET>");
        EXPECT_EQ(block->description(), "Sending block");
    }
}

TEST(usb_subs_texts, only_the_512_byte_map_with_a_value_0_goes_without_the_further_step) {
    struct row {
        usb_subs_memory_map map;
        bool further_step;
    };
    // Length and a value vary independently. A builder that looked at the length alone would fail
    // the second row, and one that looked at the a value alone would fail the third.
    for (auto const& r : std::vector<row>{{{512, 0, 112, 0}, false},
                                          {{512, 0, 112, 256}, true},
                                          {{224, 0, 30, 0}, true},
                                          {{224, 0, 30, 256}, true}}) {
        SCOPED_TRACE(testing::Message() << r.map.image_length << " bytes, a " << r.map.a_value);
        basic_pcommand_generator g;
        append_memory_setup(g, r.map);
        ASSERT_EQ(g.commands.size(), r.further_step ? 4u : 3u);
        if (r.further_step) {
            EXPECT_EQ(g.commands.back()->setter().text, "M;");
        }
    }
}

TEST(usb_subs_texts, replies_are_judged_exactly) {
    // With the <GET> getter the expected reply is the setter's own text without its semicolon,
    // here t3. Anything else ends in failed, including an empty reply, the text with its semicolon
    // and a different case.
    CommandHelper plain("t3;", "<GET>", "Starting the QOR chirp");
    EXPECT_EQ(plain.verify_setter(""), VSR::accepted);
    EXPECT_EQ(plain.verify_setter("t3"), VSR::unrelated);
    EXPECT_EQ(plain.verify_getter("t3"), VGR::done);
    for (const char* reply : {"", "!", "t2", "t3;", "T3"}) {
        EXPECT_EQ(plain.verify_getter(reply), VGR::failed) << reply;
    }

    // A value command judges a wrong reply more mildly than an echo command: every mismatch gives
    // rerun, not failed, so the engine can send the value again. This holds for an empty reply and
    // for the refusal mark too.
    expected_result_command_helper value("s1e;", "S;", "1e", "");
    EXPECT_EQ(value.verify_setter(""), VSR::accepted);
    EXPECT_EQ(value.verify_getter("1e"), VGR::done);
    for (const char* reply : {"1E", "", "!", "1e;"}) {
        EXPECT_EQ(value.verify_getter(reply), VGR::rerun) << reply;
    }
}

TEST(usb_subs_texts, an_identity_check_skips_only_a_command_that_follows_it) {
    struct row {
        const char* what;
        bool last;
        const char* reply;
        VGR verdict;
        std::size_t cursor_after;
    };
    // Taking the check out of the generator already moves the cursor to 1. The skip reply moves it
    // to 2, past b;, but only if there is a command to pass; with the check last it stays at 1. A
    // reply that matches neither text is unrelated and leaves the cursor alone.
    const std::vector<row> rows = {
        {"skip reply, a command follows", false, "PROG", VGR::done, 2},
        {"skip reply, the check is last", true, "PROG", VGR::done, 1},
        {"continue reply", false, "NORM", VGR::done, 1},
        {"another text", false, "prog", VGR::unrelated, 1},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        basic_pcommand_generator g;
        // The check receives the generator that holds it, because its verdict works by moving that
        // generator's cursor.
        g.append_command(std::make_unique<verify_and_skip_next_if_not_equal>(&g, "PROG", "NORM", "Checking connection"));
        if (!r.last) g.append_command(std::make_unique<CommandHelper>("b;", "<GET>", ""));
        command* check = g.pop();
        EXPECT_TRUE(check->setter().text.empty());
        EXPECT_EQ(check->getter().text, "V2;");
        EXPECT_EQ(check->verify_getter(r.reply), r.verdict);
        EXPECT_EQ(g.current_pos(), r.cursor_after);
    }
}

// ---- through the decorator, with the fake device

using test::older_subwoofer_rig;

TEST(usb_subs_over_the_decorator, mode_changes_send_only_what_the_device_needs) {
    auto const& m = first_map_model();
    struct row {
        const char* what;
        bool programming;
        bool to_programming;
        std::vector<std::string> sent;
        bool programming_after;
    };
    // The V2; check decides whether the mode command behind it is sent. On the way to normal
    // operation B; is left out when the device already reports normal mode, and the mute step t4;
    // follows either way. On the way to programming mode b; may be skipped, but the closing V2; is
    // always sent to confirm the mode.
    const std::vector<row> rows = {
        {"normal operation, normal device", false, false, {"V2;", "t4;"}, false},
        {"normal operation, device in programming mode", true, false, {"V2;", "B;", "t4;"}, false},
        {"programming mode, normal device", false, true, {"V2;", "b;", "V2;"}, true},
        {"programming mode, device already there", true, true, {"V2;", "V2;"}, true},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        older_subwoofer_rig rig(m, first_map_release);
        rig.device->programming = r.programming;
        basic_pcommand_generator g;
        if (r.to_programming) {
            append_programming_mode(g, m.programming_mode_id, m.normal_mode_id);
        } else {
            // The identities swap places compared with the call above: the first one is the mode
            // wanted, whose reply skips the mode command.
            append_normal_operation(g, m.normal_mode_id, m.programming_mode_id, state_step::mute);
        }
        EXPECT_TRUE(rig.run(g));
        EXPECT_EQ(rig.device->commands, r.sent);
        EXPECT_EQ(rig.device->programming, r.programming_after);
    }
}

// The scripted 1E differs from the expected 1e only in case, which is enough for a rerun. The
// whole command is repeated, setter and getter, and the second read succeeds because the script
// held a single reply.
TEST(usb_subs_over_the_decorator, a_value_read_back_in_another_form_is_sent_again) {
    older_subwoofer_rig rig(second_map_model(), second_map_release);
    rig.device->scripted["S;"] = {"1E\n"};
    basic_pcommand_generator g;
    append_memory_setup(g, usb_subs::second_map());
    EXPECT_TRUE(rig.run(g));
    EXPECT_EQ(rig.device->commands,
              (std::vector<std::string>{"h0;", "H;", "s1e;", "S;", "s1e;", "S;", "a80;", "A;", "M;"}));
}

// An echo command has no rerun, so a single refusal ends the run and the mute step t4; is never
// sent.
TEST(usb_subs_over_the_decorator, a_refusal_fails_the_command_at_its_echo) {
    older_subwoofer_rig rig(first_map_model(), first_map_release);
    rig.device->scripted["t3;"] = {"!\n"};
    basic_pcommand_generator g;
    append_state_step(g, state_step::start_sweep);
    append_state_step(g, state_step::mute);
    EXPECT_FALSE(rig.run(g));
    EXPECT_EQ(rig.device->commands, (std::vector<std::string>{"t3;"})) << "nothing after the failed command";
}

TEST(usb_subs_over_the_decorator, leaving_normal_operation_ignores_a_refusal_and_drains_at_most_five_reads) {
    // Reads of an older subwoofer take 8 bytes: the refusal is one read, each chatter line one more.
    const std::string refusal = "!REFUSED";
    const std::string chatter = "chatter\n";
    struct row {
        std::size_t lines;
        std::size_t left;
        int waits;
    };
    // The first read takes the refusal, then up to five drain reads follow. Two lines need two
    // reads, and a third finds nothing, waits once and stops. Five lines use up all five reads
    // without a wait. Of six lines, 48 bytes, 40 are drained and 8 stay in the pipe.
    for (auto const& r : std::vector<row>{{0, 0, 1}, {2, 0, 1}, {5, 0, 0}, {6, 1, 0}}) {
        SCOPED_TRACE(r.lines);
        older_subwoofer_rig rig(first_map_model(), first_map_release);
        std::string reply = refusal;
        for (std::size_t i = 0; i < r.lines; ++i) reply += chatter;
        rig.device->scripted["B;"] = {reply};
        basic_pcommand_generator g;
        g.append_command(std::make_unique<CommandHelper>("B;", std::string(get_echo_after_drain), ""));
        // Set to zero after the rig is built so that only waits during the run are counted.
        rig.waits = 0;
        EXPECT_TRUE(rig.run(g));
        EXPECT_EQ(rig.usb_device->in_pipe.size(), r.left * chatter.size());
        EXPECT_EQ(rig.waits, r.waits) << "a drain read that finds nothing ends the drain";
    }
}

// The scripted refusal hits t0;, the last command, and the run still has to succeed, unlike the
// refused t3; above, which fails its run.
TEST(usb_subs_over_the_decorator, leaving_measurement_completes_when_the_second_step_is_refused) {
    older_subwoofer_rig rig(first_map_model(), first_map_release);
    rig.device->scripted["t0;"] = {"!\n"};
    auto quick = first_map_model().pre_quick_measurement_commands().second;
    auto g = quick->tear_down(false, &basic_speaker_profile::profile1);
    EXPECT_TRUE(rig.run(*g));
    EXPECT_EQ(rig.device->commands, (std::vector<std::string>{"t1;", "t0;"}));
}

}  // namespace
}  // namespace qor
