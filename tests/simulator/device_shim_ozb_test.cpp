/*
 * Tests the simulated subwoofer: its commands, the passcode lock, the factory reset, the tone
 * sweep and what survives a save. Commands go into the device's queue, a worker handles them in
 * cycles and the answers are read back, so the tests wait for an expected text before they go on.
 * Sweep time comes from a manual clock, which moves only when a test advances it. A final test
 * feeds in random commands and checks that the device still answers and leaves a state file that
 * parses.
 */
#include "simulator/device_shim_ozb.h"

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shim_test_helpers.h"
#include "simulator/ozb_demo_models.h"
#include "simulator/shim_connection.h"
#include "simulator/shim_finder.h"
#include "support/temp_folder.h"

namespace qor::device_shim {
namespace {

using test::exchange;
using test::manual_clock;
using test::read_until;
using test::send;

// The device gets the clock's function, so a later advance() on the same clock moves the device's
// time. Callers declare the clock first, which means it is destroyed after the device. With the
// default empty path nothing is saved to disk.
std::unique_ptr<device_shim_ozb> make_sub(OZB_TYPES kind, manual_clock& clock,
                                          const std::string& content = "{}",
                                          const std::string& path = "") {
    return std::make_unique<device_shim_ozb>(path, kind, std::istringstream(content),
                                             clock.function());
}

// The text that arrived up to and including the answer to a "VOL?;" sent now, without that
// answer: whatever the device sent unasked meanwhile.
std::string unsolicited_until_sync(device_shim& device, const std::string& volume_answer) {
    // The answer serves as a mark: once it has arrived, a cycle has run after the clock was moved.
    // The caller must pass the current volume, or the mark is never found.
    send(device, "VOL?;");
    std::string got = read_until(device, volume_answer);
    const auto at = got.find(volume_answer);
    if (at != std::string::npos) {
        // Cuts out the mark alone and keeps text on either side of it. If the mark is missing, the
        // text is returned unchanged.
        got.erase(at, volume_answer.size());
    }
    return got;
}

struct exchange_row {
    const char* sent;
    const char* answer;
};

// The rows show which values are taken. TSS accepts 0 and 2 but refuses 3 and an empty value, and
// SPC refuses two or five digits but accepts four. CPC unlocks only as 1 followed by the passcode:
// with SPC at 4321, CPC14321 passes and CPC11234 is refused. A query with text behind a known key
// is answered for that key, so VOLUME? reads VOL.
TEST(device_shim_ozb, answers_its_command_set) {
    // Each row by itself, in this order, on one device.
    const exchange_row rows[] = {
        {"VOL?;", "VOL-30;"},
        {"VOL-35;", ";"},
        {"VOLUME?;", "VOL-35;"},
        {"XYZ?;", "!XYZ?;"},
        {"XYZ5;", "!XYZ5;"},
        {"VOL?;VOL-20;VOL?;", "VOL-35;;VOL-20;"},
        {"IDS?;", "IDS42.0.0;"},
        {"IDF?;IDN?;", "IDFDemo;IDNDEMO;"},
        {"LPF80;LPF?;", ";LPF80;"},
        {"TSS3;", "!TSS3;"},
        {"TSS;", "!TSS;"},
        {"TSS2;TSS?;", ";TSS2;"},
        {"TSS0;", ";"},
        {"SPC12;", "!SPC12;"},
        {"SPC12345;", "!SPC12345;"},
        {"SPC?;", "SPC0000;"},
        {"CPC?;", "CPC1;"},
        {"SPC4321;", ";"},
        {"CPC?;", "CPC1;"},  // a new passcode does not lock the present connection
        {"CPC0;", "!CPC0;"},
        {"CPC1;", "!CPC1;"},
        {"CPC11234;", "!CPC11234;"},
        {"CPC14321;", ";"},
        {"CPC?;", "CPC1;"},
        {"FAC2;", "!FAC2;"},
        {"FAC;", "!FAC;"},
        {"FAC0;", ";"},
        {"FAC?;", "FAC0;"},
        {"PRGS11;PRGB1ABCDEF;PRGB1012345;PRGF1C0FFEE;", ";;;;"},
        {"PRGS1?;PRGB1?;PRGF1?;", "PRGS11;PRGB1012345;PRGF1C0FFEE;"},
    };
    manual_clock clock;
    auto sub = make_sub(OZB_HOLMUND, clock);
    for (const auto& row : rows) {
        EXPECT_EQ(exchange(*sub, row.sent, row.answer), row.answer) << "sent " << row.sent;
    }
    // The passcode is still the one last accepted, so none of the refused commands behind it
    // changed it.
    EXPECT_EQ(sub->read_value("SPC"), "4321");
}

TEST(device_shim_ozb, kinds_choose_brand_model_and_volume_scale) {
    struct row {
        int kind;
        const char* brand;
        std::size_t model;
        const char* volume;
    };
    // Kinds 0 and 1 have a volume that starts at -30, kinds 2 to 4 one that starts at 40. Values
    // outside 0 to 4, here 5, 9 and -1, fall back to brand, model and volume of kind 0.
    const row rows[] = {
        {0, "Selcourt", 0, "-30"}, {1, "Holmund", 1, "-30"}, {2, "Holmund", 2, "40"},
        {3, "Selcourt", 3, "40"},  {4, "Holmund", 4, "40"},  {5, "Selcourt", 0, "-30"},
        {9, "Selcourt", 0, "-30"}, {-1, "Selcourt", 0, "-30"},
    };
    manual_clock clock;
    for (const auto& r : rows) {
        auto sub = make_sub(static_cast<OZB_TYPES>(r.kind), clock);
        const std::string answer = std::string("VOL") + r.volume + ";";
        EXPECT_EQ(exchange(*sub, "VOL?;", answer), answer) << r.kind;
        EXPECT_EQ(sub->read_value("__brand_name"), r.brand) << r.kind;
        EXPECT_EQ(sub->model_code(), OZB_DEMO_MODEL_CODES[r.model]) << r.kind;
        EXPECT_EQ(sub->friendly_name(), "Demo");
        EXPECT_EQ(sub->serial_number(), "DEMO");
    }
    // Compares each pair once. If two codes were equal, the model check above could not tell those
    // kinds apart.
    for (std::size_t i = 0; i < OZB_DEMO_MODEL_CODES.size(); ++i) {
        for (std::size_t j = i + 1; j < OZB_DEMO_MODEL_CODES.size(); ++j) {
            EXPECT_NE(OZB_DEMO_MODEL_CODES[i], OZB_DEMO_MODEL_CODES[j]);
        }
    }
}

TEST(device_shim_ozb, default_state_holds_every_key_as_a_string) {
    const auto s = make_ozb_default_state(OZB_SELCOURT);
    // The fixed count makes a key that is added or lost by accident show up here; a wanted change
    // has to update it.
    EXPECT_EQ(s.size(), 33u);
    for (const auto& [key, value] : s.items()) {
        EXPECT_TRUE(value.is_string()) << key;
    }
    EXPECT_EQ(s["__style"], "ozb_subs");
    EXPECT_EQ(s["SPC"], std::string(OZB_NO_PASSCODE));
    EXPECT_EQ(s["CPC"], "1");
    EXPECT_EQ(s["PRGB1"], "");
    EXPECT_EQ(s["LPF"], "120");
}

// One sweep case: the texts go into "Z1POW" and "TSF", then the clock moves once.
struct sweep_row {
    const char* power;
    const char* start;
    int advance_ms;
    const char* message;  // what the sweep sends after the advance ("" for nothing)
};

// A step needs more than 500 ms, and the number of steps is the elapsed time divided by 500: 501
// ms gives one, 1000 two, 1600 three, in a single message. A result above 119 becomes 20 without
// carrying the excess over, so 118 plus 3 gives 20, not 21. The start must be plain digits that
// fit 32 unsigned bits: 4294967295 still wraps to 20, while 4294967296 stops the sweep. The power
// must be exactly 1.
TEST(device_shim_ozb, tone_sweep_steps) {
    const sweep_row rows[] = {
        {"1", "20", 501, "TSF21;"},
        {"1", "20", 1000, "TSF22;"},
        {"1", "20", 1600, "TSF23;"},
        {"1", "20", 500, ""},
        {"1", "20", 0, ""},
        {"1", "118", 501, "TSF119;"},
        {"1", "119", 501, "TSF20;"},
        {"1", "118", 1600, "TSF20;"},
        {"1", "007", 501, "TSF8;"},
        {"1", "2147483647", 501, "TSF20;"},
        {"1", "4294967295", 501, "TSF20;"},
        {"1", "4294967296", 501, ""},
        {"1", "123456789012345678901234567890", 501, ""},
        {"1", "-1", 501, ""},
        {"1", "+5", 501, ""},
        {"1", "", 501, ""},
        {"1", "12a", 501, ""},
        {"1", " 12", 501, ""},
        {"0", "20", 501, ""},
        {"2", "20", 501, ""},
    };
    for (const auto& r : rows) {
        // A new clock and a new device for each row, so that neither elapsed time nor a frequency
        // is carried over.
        manual_clock clock;
        auto sub = make_sub(OZB_HOLMUND, clock);
        const std::string setup = std::string("Z1POW") + r.power + ";TSF" + r.start + ";TSS1;";
        // Waiting for all three answers makes sure that TSS1 has started the timer before the
        // clock moves. Otherwise the timer could start at the later time and no step would be due.
        EXPECT_EQ(exchange(*sub, setup, ";;;"), ";;;");
        clock.advance(std::chrono::milliseconds(r.advance_ms));
        EXPECT_EQ(unsolicited_until_sync(*sub, "VOL-30;"), r.message)
            << "power " << r.power << " start '" << r.start << "' after " << r.advance_ms;
    }
}

TEST(device_shim_ozb, tone_sweep_runs_up_to_119_then_wraps_to_20) {
    manual_clock clock;
    auto sub = make_sub(OZB_HOLMUND, clock, R"({"TSF": "117"})");
    EXPECT_EQ(exchange(*sub, "TSS1;", ";"), ";");
    std::string messages;
    for (int i = 0; i < 4; ++i) {
        clock.advance(std::chrono::milliseconds(501));
        // The step has to be collected before the clock moves again. Two advances seen by one
        // cycle would be 1002 ms, which gives two steps and only one message.
        messages += unsolicited_until_sync(*sub, "VOL-30;");
    }
    EXPECT_EQ(messages, "TSF118;TSF119;TSF20;TSF21;");
    EXPECT_EQ(sub->read_value("TSF"), "21");
}

TEST(device_shim_ozb, a_text_that_is_no_number_stops_the_sweep_but_the_timer_still_restarts) {
    manual_clock clock;
    auto sub = make_sub(OZB_HOLMUND, clock);
    EXPECT_EQ(exchange(*sub, "TSFx;TSS1;", ";;"), ";;");
    clock.advance(std::chrono::milliseconds(501));
    // This exchange also lets a cycle see the 501 ms while the text is still "x", which is what
    // restarts the timer.
    EXPECT_EQ(unsolicited_until_sync(*sub, "VOL-30;"), "");
    EXPECT_EQ(exchange(*sub, "TSF20;", ";"), ";");
    clock.advance(std::chrono::milliseconds(300));
    // 300 ms have passed since the restart, too little for a step. Had the failed step left the
    // timer alone, 801 ms would count and TSF21 would arrive here.
    EXPECT_EQ(unsolicited_until_sync(*sub, "VOL-30;"), "");
    clock.advance(std::chrono::milliseconds(201));
    EXPECT_EQ(unsolicited_until_sync(*sub, "VOL-30;"), "TSF21;");
}

TEST(device_shim_ozb, setting_the_sweep_on_again_does_not_restart_its_timer) {
    manual_clock clock;
    auto sub = make_sub(OZB_HOLMUND, clock);
    EXPECT_EQ(exchange(*sub, "TSS1;", ";"), ";");
    clock.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(exchange(*sub, "TSS1;", ";"), ";");
    // Counted from the first TSS1 this is 501 ms and a step is due; counted from the second it
    // would be 201 ms and nothing would come.
    clock.advance(std::chrono::milliseconds(201));
    EXPECT_EQ(unsolicited_until_sync(*sub, "VOL-30;"), "TSF21;");
}

TEST(device_shim_ozb, a_frequency_kept_as_a_number_is_not_a_number_to_the_sweep) {
    manual_clock clock;
    // With "TSS" already at "1" in the loaded state, the sweep runs from construction and no
    // command is needed to start it.
    auto sub = make_sub(OZB_HOLMUND, clock, R"({"TSF": 30, "TSS": "1"})");
    clock.advance(std::chrono::milliseconds(501));
    EXPECT_EQ(unsolicited_until_sync(*sub, "VOL-30;"), "");
    EXPECT_EQ(exchange(*sub, "TSF?;", "!TSF?;"), "!TSF?;");
}

// The answer to FAC1 is ";" followed by one message for each setting that differed from its
// default, in key order. A new device therefore answers with ";" alone. FAC1 itself is remembered
// but not announced, and FAC0 is accepted without being stored.
TEST(device_shim_ozb, factory_reset_restores_changed_settings_with_a_message_each) {
    manual_clock clock;
    auto sub = make_sub(OZB_HOLMUND, clock);
    EXPECT_EQ(exchange(*sub, "FAC1;", ";"), ";");  // nothing differs yet
    EXPECT_EQ(exchange(*sub, "FAC?;", "FAC1;"), "FAC1;");
    EXPECT_EQ(exchange(*sub, "FAC0;FAC?;", ";FAC1;"), ";FAC1;");  // FAC0; changes nothing

    EXPECT_EQ(exchange(*sub, "VOL-35;LPF80;SPC4321;EXTRA;", ";;;!EXTRA;"), ";;;!EXTRA;");
    // CPC turns 0 because a passcode is set by now, and so it is one of the values which the reset
    // has to restore and report.
    sub->reset_volatile();  // as a reopened connection: the passcode now locks
    EXPECT_EQ(exchange(*sub, "CPC?;", "CPC0;"), "CPC0;");
    const std::string expected = ";CPC1;LPF120;SPC0000;VOL-30;";
    EXPECT_EQ(exchange(*sub, "FAC1;", expected), expected);
    EXPECT_EQ(exchange(*sub, "FAC?;CPC?;SPC?;", "FAC1;CPC1;SPC0000;"), "FAC1;CPC1;SPC0000;");
}

TEST(device_shim_ozb, factory_reset_restores_values_that_were_not_strings) {
    manual_clock clock;
    auto sub = make_sub(OZB_HOLMUND, clock, R"({"VOL": 5, "PHA": null, "TSF": [1]})");
    // A number, a null and an array all count as different from the default text, and the set of
    // each default puts a string back in their place.
    const std::string expected = ";PHA0;TSF20;VOL-30;";
    EXPECT_EQ(exchange(*sub, "FAC1;", expected), expected);
    EXPECT_EQ(exchange(*sub, "VOL?;", "VOL-30;"), "VOL-30;");
}

TEST(device_shim_ozb, a_passcode_kept_as_a_number_matches_nothing_and_can_be_replaced) {
    manual_clock clock;
    auto sub = make_sub(OZB_HOLMUND, clock, R"({"SPC": 1234})");
    // A number is not the text that stands for no passcode, so the device starts locked. SPC is
    // accepted even while locked, which is the way out: after SPC5678 the command CPC15678
    // unlocks.
    EXPECT_EQ(exchange(*sub, "CPC?;", "CPC0;"), "CPC0;");
    EXPECT_EQ(exchange(*sub, "CPC11234;", "!CPC11234;"), "!CPC11234;");
    EXPECT_EQ(exchange(*sub, "SPC5678;CPC15678;CPC?;", ";;CPC1;"), ";;CPC1;");
}

class device_shim_ozb_connection : public qor::test::temp_folder_test {};

TEST_F(device_shim_ozb_connection, passcode_locks_after_a_reopen_until_proved) {
    manual_clock clock;
    // The finder shares ownership of the device, hence the conversion from the unique pointer.
    auto sub = std::shared_ptr<device_shim>(make_sub(OZB_HOLMUND, clock));
    shim_finder finder({sub});
    dc::hdevice_descriptor_t d;
    ASSERT_TRUE(finder.check_once(d));
    dc::device_connection_interruption_hook hook;
    auto connection = finder.connect(d, hook);
    auto talk = [&](const std::string& text, const std::string& expected) {
        connection->sendBytes(text.data(), text.size());
        return test::read_at_least(*sub, expected.size());
    };
    EXPECT_EQ(talk("SPC4321;CPC?;", ";CPC1;"), ";CPC1;");
    connection->close(hook);
    // Closing alone already locks the device, before any reconnect; the command still reaches it.
    EXPECT_EQ(talk("CPC?;", "CPC0;"), "CPC0;");
    connection->reconnect(hook);
    EXPECT_EQ(talk("CPC?;VOL?;", "CPC0;VOL-30;"), "CPC0;VOL-30;");  // other commands served
    EXPECT_EQ(talk("CPC11234;", "!CPC11234;"), "!CPC11234;");
    EXPECT_EQ(talk("CPC14321;CPC?;", ";CPC1;"), ";CPC1;");
    // A passcode proved earlier counts only for that connection, so the second reopen locks again.
    connection->reconnect(hook);
    EXPECT_EQ(talk("CPC?;", "CPC0;"), "CPC0;");
}

TEST_F(device_shim_ozb_connection, a_restart_with_a_passcode_starts_locked) {
    const std::string path = (tmp / "sub_demo.json").string();
    manual_clock clock;
    {
        // The inner scope ends this device before the file is read, so the one made afterwards
        // sees a finished save.
        auto sub = make_sub(OZB_HOLMUND, clock, "{}", path);
        EXPECT_EQ(exchange(*sub, "SPC4321;CPC14321;VOL-12;", ";;;"), ";;;");
        sub->save_file();  // saved while proved, as a connection's destruction does
    }
    auto again = make_sub(OZB_HOLMUND, clock, qor::test::read_file(path), path);
    // VOL-12 shows that the file was used. The lock state does not follow from the save: CPC
    // starts at 0 because a passcode is present, although it had been proved before saving.
    EXPECT_EQ(exchange(*again, "CPC?;VOL?;", "CPC0;VOL-12;"), "CPC0;VOL-12;");
    EXPECT_EQ(exchange(*again, "CPC14321;CPC?;", ";CPC1;"), ";CPC1;");
}

TEST_F(device_shim_ozb_connection, a_sweep_saved_running_is_delivered_to_the_first_read) {
    manual_clock clock;
    auto sub = std::shared_ptr<device_shim>(
        make_sub(OZB_HOLMUND, clock, R"({"TSS": "1", "TSF": "50"})"));
    // The clock then stands still, so exactly one step is due, from 50 to 51, however many cycles
    // run.
    clock.advance(std::chrono::milliseconds(501));
    // Wait until a cycle has stepped the sweep; no connection exists yet.
    for (int i = 0; i < 100 && sub->read_value("TSF") != "51"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    shim_finder finder({sub});
    dc::hdevice_descriptor_t d;
    ASSERT_TRUE(finder.check_once(d));
    dc::device_connection_interruption_hook hook;
    auto connection = finder.connect(d, hook);
    char buffer[64];
    // A wait of zero works because the message was queued before the connection existed. It also
    // shows that connecting does not empty the output queue, as reset_volatile() does.
    const auto n = connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(0));
    EXPECT_EQ(std::string(buffer, n), "TSF51;");
}

class device_shim_ozb_fuzz : public qor::test::temp_folder_test {};

TEST_F(device_shim_ozb_fuzz, random_and_truncated_commands_neither_crash_nor_hang) {
    manual_clock clock;
    const std::string path = (tmp / "fuzz_demo.json").string();
    // "QORCLS" and "TSF" start as numbers, so queries and the sweep meet values of the wrong type
    // from the first batch on.
    auto sub = make_sub(OZB_HOLMUND, clock, R"({"TSS": "1", "QORCLS": 7, "TSF": 30})", path);
    // The fixed seed repeats the same batches with the same standard library, so the batch number
    // in a failure can be used to find it again.
    std::mt19937 random(12345);
    const std::vector<std::string> keys = {"VOL", "TSS", "TSF", "SPC", "CPC", "FAC", "Z1POW",
                                           "PRGB1", "QORCLS", "LPF", "X", ""};
    const std::vector<std::string> odd_values = {
        "2147483647", "4294967295", "4294967296", "123456789012345678901234567890",
        "-1", "", "1", "0", "119", "1e3", "0x10", " 5", "5 ", "99999999999999999999"};
    // Returns an index from 0 to n - 1. n must not be 0, since n - 1 would wrap round to the
    // largest value.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int batch = 0; batch < 300; ++batch) {
        std::string text;
        for (int c = 0; c < 8; ++c) {
            switch (pick(4)) {
                case 0: {  // random bytes, any value, ';' included
                    const std::size_t n = pick(40);
                    for (std::size_t i = 0; i < n; ++i) {
                        text.push_back(static_cast<char>(pick(256)));
                    }
                    break;
                }
                case 1:
                    text += keys[pick(keys.size())] + odd_values[pick(odd_values.size())];
                    break;
                case 2:
                    text += keys[pick(keys.size())] + "?";
                    break;
                default:
                    // Turns the sweep on with an odd frequency, so that the time step below runs
                    // into its number parsing. The last command has no semicolon because the
                    // common line after the switch adds it.
                    text += "TSF" + odd_values[pick(odd_values.size())] + ";TSS1;Z1POW1";
                    break;
            }
            text.push_back(';');
        }
        // Half the time a truncated command follows, which its cycle drops.
        if (pick(2) == 0) {
            text += "VOL-";
        }
        // Moves the clock by 0 to 1999 ms, which can fall short of a sweep step or cover several
        // at once.
        clock.advance(std::chrono::milliseconds(pick(2000)));
        send(*sub, text);
        // Synchronise on a key the fuzz never names; the leading ';' ends a truncated tail that
        // has not met its cycle yet.
        send(*sub, ";__style?;");
        ASSERT_NE(read_until(*sub, "__styleozb_subs;").find("__styleozb_subs;"), std::string::npos)
            << "batch " << batch;
    }
    // Values of any bytes, UTF-8 or not, still give a state file that reads back.
    EXPECT_EQ(exchange(*sub, "LPF\xff\xfe;", ";"), ";");
    sub.reset();
    const auto saved = nlohmann::json::parse(qor::test::read_file(path));
    EXPECT_TRUE(saved.is_object());
    // The two bytes are not valid UTF-8. The save puts the replacement character, EF BF BD, in
    // place of each one, since JSON text could not hold them as they are.
    EXPECT_EQ(saved["LPF"], "\xEF\xBF\xBD\xEF\xBF\xBD");
    auto again = make_sub(OZB_HOLMUND, clock, qor::test::read_file(path), path);
    EXPECT_EQ(again->model_code(), OZB_DEMO_MODEL_CODES[1]);
}

}  // namespace
}  // namespace qor::device_shim
