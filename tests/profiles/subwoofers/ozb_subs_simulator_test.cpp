// The subwoofer family against the simulated subwoofer, over the real command engine: found by
// discovery's registry lookup, measured, corrected with an equaliser from the optimiser, erased,
// and its settings and passcode lock driven through the family's properties.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/optimizer/optimizer.h"
#include "device/command_value_text.h"
#include "device/connection_helper.h"
#include "device/upload_arguments.h"
#include "foundation/crc32.h"
#include "profiles/registry/all_families.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "simulator/device_shim_ozb.h"
#include "support/log_capture.h"
#include "support/fakes/recording_connection.h"
#include "support/devices/subwoofers.h"
#include "support/subwoofer_channel_words.h"
#include "support/rooms/synthetic_room.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using device_shim::device_shim_ozb;
using device_shim::OZB_TYPES;

// Installed before the tests run; start() asserts the result, because checks that a secret is
// absent would pass trivially on a log that captured nothing.
const bool capture = test::install_log_capture();

// The family's property names count their terminating zero, so the view is one character longer
// than the text. A lookup with the plain name finds nothing, and read() and write() would then
// dereference null.
std::string_view with_nul(const char* name) { return std::string_view(name, std::char_traits<char>::length(name) + 1); }

// Takes two digits per byte, so "0C80" gives 0x0C and 0x80. A lone last digit is dropped, and a
// pair that does not start as a number makes std::stoul throw.
std::vector<std::uint8_t> unhex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Holds one simulated device and the connection to it. start() makes the device and open()
// connects; the tests then send commands through run(), read() and write(), and look at the
// device's own state through sub to see what really arrived.
class ozb_subs_simulator : public test::temp_folder_test {
protected:
    // The assertions here only leave this function, not the calling test. The log is emptied first
    // so that later searches see this run alone.
    void start(OZB_TYPES kind) {
        ASSERT_TRUE(capture);
        profiles::install_all_families();
        test::clear_captured_log();
        simulated = std::make_unique<test::simulated_subwoofer>(tmp / "sub.json", kind);
        sub = simulated->device;
        open();
    }
    // The engine goes before the connection it was built on. Resetting an empty pointer does
    // nothing, so a test may call this itself and gtest may call it again afterwards.
    void TearDown() override {
        engine.reset();
        connection.reset();
    }

    // Discovery's road: the descriptor's model code names the profile.
    void open() {
        // Closes what is open before connecting again. The simulated device itself stays, so its
        // passcode outlives the connection while the unlocked state does not.
        engine.reset();
        connection.reset();
        ASSERT_TRUE(simulated->find());
        profile = dynamic_cast<ozb_subs const*>(simulated->profile());
        ASSERT_NE(profile, nullptr) << simulated->descriptor.code_name;
        connection = simulated->connect_recorded();
        engine = std::make_unique<connection_helper>(connection);
        engine->set_unsolicited_handler([](std::string&&) { return true; });
        // A refused command must not reconnect: that would lock the passcode again.
        auto kept = engine->apply_settings({nullptr, false, false});
        kept.released = true;
    }

    // A null generator, the family's answer to a request it does not support, counts as a failure
    // and is not dereferenced. The generator lives until execute returns.
    bool run(std::unique_ptr<command_generator> g) { return g != nullptr && engine->execute(g.get()); }

    // The reply to the query is stored in the property object, so the same object must serve both
    // the query and get_value. A failed query gives "?", which differs from every value the tests
    // expect.
    std::string read(const char* name) {
        auto p = profile->lookup_property(with_nul(name));
        if (!run(p->check_value())) return "?";
        return to_string(p->get_value());
    }
    // set_value can throw on a refused value; that happens before run() is entered, so nothing has
    // been sent by then.
    bool write(const char* name, property_value v) {
        return run(profile->lookup_property(with_nul(name))->set_value(std::move(v)));
    }

    std::unique_ptr<test::simulated_subwoofer> simulated;
    std::shared_ptr<device_shim_ozb> sub;
    std::shared_ptr<test::recording_connection> connection;
    std::unique_ptr<connection_helper> engine;
    // Not owned; open() sets it again from the descriptor's model each time.
    ozb_subs const* profile = nullptr;
};

// The optimiser's equaliser for a subwoofer in a room with two modes and a dip.
channel_equalization_t optimised_equaliser(double fs, std::size_t biquads) {
    const auto x = test::log_axis(5.0, 20000.0, 12.0);
    // The second number in each triple carries the sign: 38 and 95 Hz are raised, 62 Hz is the
    // dip.
    CCurve measured = test::measured_room(x, {{38.0, 7.0, 5.0}, {62.0, -6.0, 4.0}, {95.0, 5.0, 6.0}}, fs, 18.0, 180.0);
    Optimizer opt(fs);
    opt.SetNumBiquads(biquads);
    opt.SetTarget(test::flat_curve(x));
    opt.Optimize(measured, 20.0, 300.0, {});
    return opt.get_eq();
}

TEST_F(ozb_subs_simulator, measure_upload_an_optimised_equaliser_and_erase) {
    // One model of each generation, both run in the same fixture, which is why the end of the loop
    // body clears everything by hand.
    for (OZB_TYPES kind : {device_shim::OZB_HOLMUND, device_shim::OZB_HOLMUND_SECOND}) {
        SCOPED_TRACE(static_cast<int>(kind));
        start(kind);
        const auto& caps = profile->capabilities();
        EXPECT_EQ(profile->newer_dsp, kind == device_shim::OZB_HOLMUND ? 0 : 1);

        // Measurement mode, one sweep, stopped, control given back.
        auto [pre, context] = profile->pre_measurement_commands();
        ASSERT_TRUE(engine->execute(pre.get()));
        ASSERT_TRUE(run(profile->exclusive_control_commands(true, true, context.get())));
        // Read from the device's state and not over the connection, so it shows that the command
        // took effect.
        EXPECT_EQ(sub->read_value("CTRL"), "1");
        EXPECT_EQ(sub->read_value("QORMEN"), "0");
        ASSERT_TRUE(run(profile->chirp_commands(*context, basic_speaker::subwoofer(), false)));
        EXPECT_EQ(sub->read_value("QORCRP"), "1");
        // Asking for the sweep of not_a_speaker is how a running sweep is stopped.
        ASSERT_TRUE(run(profile->chirp_commands(*context, basic_speaker::not_a_speaker(), false)));
        EXPECT_EQ(sub->read_value("QORCRP"), "0");
        ASSERT_TRUE(run(profile->exclusive_control_commands(false, true, context.get())));
        EXPECT_EQ(sub->read_value("CTRL"), "0");

        // The optimiser's equaliser at the device's rate, uploaded inside the upload's control.
        auto const* rate = caps.sampling_frequencies.front();
        const auto eq = optimised_equaliser(rate->hz(), static_cast<std::size_t>(caps.biquads_per_channel));
        ASSERT_EQ(eq.biquads.size(), static_cast<std::size_t>(caps.biquads_per_channel));
        upload_arguments args;
        args.equalizations[&basic_speaker_profile::profile1][basic_speaker::subwoofer()].insert_or_assign(rate, eq);
        // The upload looks profile 1 up in this map and throws if it is missing, even when an
        // equaliser is present.
        args.profile_enables.insert_or_assign(&basic_speaker_profile::profile1, true);

        // Forgets the measurement traffic, so the decoding below sees the upload alone.
        connection->clear();
        ASSERT_TRUE(run(profile->exclusive_control_commands(true, false, context.get())));
        ASSERT_TRUE(run(profile->upload_commands("Room", context.get(), args)));
        ASSERT_TRUE(run(profile->exclusive_control_commands(false, false, context.get())));

        // Decode the wire: the header, every block and the finish.
        std::vector<std::uint8_t> header;
        std::vector<std::uint8_t> image;
        std::string last_block;
        std::string finish;
        for (const auto& text : connection->sent()) {
            if (text.rfind("PRGF11", 0) == 0) finish = text;
            if (text.rfind("PRGB1", 0) != 0) continue;
            // Removes the five characters of "PRGB1" and the closing semicolon, six in all.
            const std::string body = text.substr(5, text.size() - 6);
            // The body is 8 hex digits of offset, 4 of byte count, two per data byte and 8 of
            // checksum. A block of 128 bytes therefore has 12 + 256 + 8 = 276 digits.
            const std::size_t offset = std::stoul(body.substr(0, 8), nullptr, 16);
            const std::size_t n = std::stoul(body.substr(8, 4), nullptr, 16);
            ASSERT_EQ(body.size(), 12 + 2 * n + 8) << text;
            const auto bytes = unhex(std::string_view(body).substr(12, 2 * n));
            // The checksum covers the data bytes only, not the offset or the count before them.
            EXPECT_EQ(std::stoul(body.substr(12 + 2 * n), nullptr, 16), crc32_uint8(bytes.data(), bytes.size()))
                << text;
            if (offset == 0) {
                header = bytes;
            } else {
                // The image starts behind the 12-byte header and has no gaps: the first block is
                // at 12, and after 128 bytes the next must be at 140.
                EXPECT_EQ(offset, 12 + image.size());
                EXPECT_LE(n, 128u);
                image.insert(image.end(), bytes.begin(), bytes.end());
            }
            last_block = body;
        }
        // Five coefficients of four bytes for each biquad: ten biquads make 200 bytes, fifteen
        // make 300.
        const std::size_t length = static_cast<std::size_t>(caps.biquads_per_channel) * 5 * 4;
        ASSERT_EQ(image.size(), length);
        ASSERT_EQ(header.size(), 12u);
        const std::uint32_t image_check = crc32_uint8(image.data(), image.size());
        // The header is three little-endian words. The first is the checksum of the whole image,
        // which differs from the checksums of the single blocks; the second is the length with the
        // header's own 12 bytes included.
        EXPECT_EQ(test::le32_at(header, 0), image_check);
        EXPECT_EQ(test::le32_at(header, 4), length + 12);
        EXPECT_EQ(test::le32_at(header, 8), 2u);
        EXPECT_EQ(finish, fmt::format("PRGF11{:08X}{:08X};", length + 12, image_check));
        ASSERT_NO_FATAL_FAILURE(test::expect_image_holds_words(image, test::subwoofer_channel_words(*profile, eq)));

        EXPECT_EQ(sub->read_value("PRGS1"), "1");
        EXPECT_EQ(sub->read_value("PRGB1"), last_block);
        // The device keeps the argument of the finish command, so this is the text on the wire
        // without "PRGF1" and the semicolon.
        EXPECT_EQ(sub->read_value("PRGF1"), fmt::format("1{:08X}{:08X}", length + 12, image_check));

        // Erasing inside the erase procedure's control.
        connection->clear();
        ASSERT_TRUE(run(profile->exclusive_control_commands(true, false, nullptr)));
        ASSERT_TRUE(run(profile->erase_commands()));
        ASSERT_TRUE(run(profile->exclusive_control_commands(false, false, nullptr)));
        EXPECT_EQ(connection->sent(),
                  (std::vector<std::string>{"CTRL1;", "CTRL?;", "Z1POW1;", "Z1POW?;", "PRGS11;", "PRGS1?;", "CTRL0;",
                                            "CTRL?;"}));

        // The connection is closed before the device it talks to is let go, so the next pass
        // starts with a new one.
        TearDown();
        simulated.reset();
        sub.reset();
    }
}

TEST_F(ozb_subs_simulator, names_are_cleaned_and_passcodes_stay_secret) {
    start(device_shim::OZB_HOLMUND_SECOND);
    // A name cannot smuggle a factory reset onto the wire.
    ASSERT_TRUE(write("friendly_name", std::string("Demo;FAC1")));
    // The semicolon ends a command, so leaving it in would make FAC1 a command of its own. Without
    // it the whole text is one harmless argument.
    EXPECT_EQ(sub->read_value("IDF"), "DemoFAC1");
    EXPECT_EQ(sub->read_value("FAC"), "0");
    EXPECT_EQ(read("friendly_name"), "DemoFAC1");

    // A passcode that could inject a command is refused before anything is sent.
    connection->clear();
    // Dropping the semicolon as for a name would quietly set another passcode, 124, so the value
    // is refused instead.
    EXPECT_THROW(write("passcode", std::string("12;4")), command_value_refused);
    EXPECT_TRUE(connection->sent().empty());
    EXPECT_EQ(sub->read_value("SPC"), "0000");

    ASSERT_TRUE(write("passcode", std::string("4812")));
    EXPECT_EQ(read("passcode"), "4812");
    EXPECT_EQ(read("check_passcode"), "1");  // a new passcode does not lock this connection

    open();  // closed and reopened: locked
    EXPECT_EQ(read("check_passcode"), "0");
    // The argument is a 1 followed by the passcode tried, here 9999; below, 14812 carries the
    // right one, 4812.
    EXPECT_FALSE(write("check_passcode", std::string("19999")));
    // The refusal leaves the connection usable but still locked, so the next attempt goes over the
    // same one.
    EXPECT_EQ(read("check_passcode"), "0");
    ASSERT_TRUE(write("check_passcode", std::string("14812")));
    EXPECT_EQ(read("check_passcode"), "1");

    ASSERT_TRUE(write("factory_defaults", true));
    EXPECT_EQ(read("firmware_version"), "42.0.0");  // takes in the reset's announcements
    EXPECT_EQ(sub->read_value("SPC"), "0000");
    EXPECT_EQ(sub->read_value("IDF"), "Demo");

    const auto log = test::captured_log();
    // Finds the text anywhere in any record, so a hit does not depend on how a record begins.
    const auto has = [&log](const std::string& text) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; });
    };
    // The mask keeps the three-letter code and hides the argument, so a log still shows which
    // command was sent.
    EXPECT_TRUE(has("TX: 'SPC***;'"));
    EXPECT_TRUE(has("RX: SPC***"));   // the read back and the reset's announcement
    EXPECT_TRUE(has("RX: !CPC***"));  // the refused unlock
    EXPECT_TRUE(has("TX: 'CPC***;'"));
    EXPECT_TRUE(has("RX: IDFDemoFAC1"));  // ordinary values stay readable
    // In turn the passcode set, the one tried in vain, the default announced after the reset and
    // the refused text. The default is searched with its code in front, since bare zeros could
    // appear in ordinary records.
    for (const char* secret : {"4812", "9999", "SPC0000", "12;4"}) {
        EXPECT_FALSE(has(secret)) << secret;
    }
}

}  // namespace
}  // namespace qor
