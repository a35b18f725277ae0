// A simulated subwoofer found through the demo slot of the multi finder and driven by command
// generators through the real command engine.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/connection_helper.h"
#include "foundation/crc32.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "shim_test_helpers.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/shim_finder.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace qor::device_shim {
namespace {

// Drives a simulated device through the real finder, connection and command engine, checking
// values, messages, sent texts and log records. The fixture builds the device on a hand-moved
// clock, and open() puts a recording wrapper between the engine and the connection the finder
// returns. Commands go out through query() and set(); whatever the device sends on its own
// collects in a list under a mutex. The log capture is installed once for the program, so SetUp
// checks that it worked and empties it for each test. The upload helpers build a command sequence
// that one test decodes again from the recorded texts.
const bool capture = qor::test::install_log_capture();

using mode = basic_command::validate_mode;

// Keeps every text the engine sends, on its way to the real connection.
class recording_connection : public dc::device_connection {
public:
    explicit recording_connection(std::shared_ptr<dc::device_connection> inner)
        : inner_(std::move(inner)) {}

    dc::hdevice_descriptor_t getInfo() override { return inner_->getInfo(); }
    std::size_t sendBytes(void const* data, std::size_t length) override {
        // Recorded before it is forwarded, so a send that then fails or throws still shows up in
        // the list.
        sent.emplace_back(static_cast<const char*>(data), length);
        return inner_->sendBytes(data, length);
    }
    std::size_t readBytes(void* buffer, std::size_t capacity,
                          std::chrono::milliseconds timeout) override {
        return inner_->readBytes(buffer, capacity, timeout);
    }
    bool is_open() override { return inner_->is_open(); }
    void close(dc::device_connection_interruption_hook& h) override { inner_->close(h); }
    void reconnect(dc::device_connection_interruption_hook& h) override { inner_->reconnect(h); }

    std::vector<std::string> sent;

private:
    std::shared_ptr<dc::device_connection> inner_;
};

// The fixture and the finder share ownership of the device, which is why the restart test has to
// drop both. Engine and connections are rebuilt by every open(), while the device lives on with
// its state.
class engine_end_to_end : public qor::test::temp_folder_test {
protected:
    void SetUp() override {
        ASSERT_TRUE(capture);
        qor::test::clear_captured_log();
        // The device starts from an empty JSON object, so values a test has not set are defaults.
        // The path lies in the temporary folder, where the restart test later finds the saved
        // state.
        sub = std::make_shared<device_shim_ozb>((tmp / "holmund_demo.json").string(), OZB_HOLMUND,
                                                std::istringstream("{}"), clock.function());
        finder = dc::make_finder({AppConnection::demo},
                                 std::make_shared<shim_finder>(
                                     std::vector<std::shared_ptr<device_shim>>{sub}));
        open();
    }
    // The engine goes first because its handler captures this fixture. Members are destroyed in
    // reverse order of declaration, so without this reset the message list and its mutex would be
    // gone before the engine. Resetting empty pointers does nothing, which lets a test call this
    // by hand and have it run again at the end.
    void TearDown() override {
        engine.reset();
        connection.reset();
        raw.reset();
    }

    // Finds the subwoofer through the multi finder and opens a fresh connection and engine.
    void open() {
        engine.reset();
        connection.reset();
        // The wrapper and raw both own the inner connection, so the old one can only be destroyed
        // once both have let go. The passcode test relies on this to get a newly locked
        // connection.
        raw.reset();
        dc::hdevice_descriptor_t d;
        // A failed ASSERT leaves only open() itself: called from SetUp it keeps the test body from
        // running, but called from a test body the lines after the call still run.
        ASSERT_TRUE(finder->check_once(d));
        ASSERT_EQ(d.connection_type, dc::connection_type::demo);
        ASSERT_EQ(d.code_name, sub->model_code());
        dc::device_connection_interruption_hook hook;
        raw = finder->connect(d, hook);
        connection = std::make_shared<recording_connection>(raw);
        engine = std::make_unique<connection_helper>(connection);
        engine->set_unsolicited_handler([this](std::string&& line) {
            std::lock_guard lock(m);
            unsolicited.push_back(std::move(line));
            return true;
        });
        // A refused command must not reconnect: that would lock the passcode again.
        auto kept = engine->apply_settings({nullptr, false, false});
        // The settings must stay in force after open() returns, since the refused commands come
        // later in the tests; hence the release before the returned object goes out of scope.
        kept.released = true;
    }

    // Runs one query and returns its value ("?" when it failed).
    std::string query(const std::string& code, bool sensitive = false) {
        // A command without a value goes out as a question: the code PRGR0 is sent as "PRGR0?;".
        basic_command_generator g;
        g.emplace_command(mode::both, "read " + code, code);
        if (sensitive) {
            g.at(0).mark_sensitive();
        }
        return engine->execute(&g) ? std::string(g.at(0).result_value()) : "?";
    }
    // The comparator judges the value read back. It has to be replaced where a key answers
    // something other than what was set: CPC is set to "14321" but then reads "1".
    bool set(const std::string& code, const std::string& value, bool sensitive = false,
             basic_command::comparator_t comparator = &basic_command::default_comparator) {
        basic_command_generator g;
        g.emplace_command(mode::both, "set " + code, code, value, comparator);
        if (sensitive) {
            g.at(0).mark_sensitive();
        }
        return engine->execute(&g);
    }
    std::vector<std::string> take_unsolicited() {
        std::lock_guard lock(m);
        // Leaves the list empty, so each call returns only the messages that arrived since the one
        // before.
        return std::exchange(unsolicited, {});
    }

    test::manual_clock clock;
    std::shared_ptr<device_shim_ozb> sub;
    std::shared_ptr<dc::device_finder> finder;
    std::shared_ptr<dc::device_connection> raw;
    std::shared_ptr<recording_connection> connection;
    std::unique_ptr<connection_helper> engine;
    // Guards unsolicited, which the engine's handler fills and take_unsolicited() empties.
    std::mutex m;
    std::vector<std::string> unsolicited;
};

TEST_F(engine_end_to_end, settings_are_set_and_read_back) {
    basic_command_generator g;
    g.emplace_command(mode::both, "Setting volume...", "VOL", "-20");
    g.emplace_command(mode::both, "Setting low pass...", "LPF", "80");
    g.emplace_command(mode::both, "Setting phase...", "PHA", "90");
    g.emplace_command(mode::both, "Setting polarity...", "POL", "1");
    ASSERT_TRUE(engine->execute(&g));
    // An untouched device reads -30 here, so -20 can only come from the set above.
    EXPECT_EQ(query("VOL"), "-20");
    EXPECT_EQ(query("LPF"), "80");
    EXPECT_EQ(query("PHA"), "90");
    EXPECT_EQ(query("POL"), "1");
    EXPECT_EQ(query("IDS"), "42.0.0");
}

// A refusal is an answer: the query the device does not know (here the firmware upload's resume
// query) fails on its first reply instead of being asked again until its time-out.
TEST_F(engine_end_to_end, a_refused_query_fails_on_its_first_reply) {
    EXPECT_EQ(query("PRGR0"), "?");
    // open() made a new recorder, so the list holds this test's traffic alone; a single entry
    // proves that the query was not repeated.
    EXPECT_EQ(connection->sent, std::vector<std::string>{"PRGR0?;"});
    EXPECT_EQ(query("IDS"), "42.0.0");  // nothing of the refusal is left to be read
}

TEST_F(engine_end_to_end, a_tone_sweep_runs_its_ticks) {
    ASSERT_TRUE(set("Z1POW", "1"));
    ASSERT_TRUE(set("TSS", "1"));
    for (int step = 0; step < 3; ++step) {
        // Time moves only here. Each advance of 501 ms brings one step, so three rounds give 21,
        // 22 and 23.
        clock.advance(std::chrono::milliseconds(501));
        EXPECT_EQ(query("IDS"), "42.0.0");
    }
    EXPECT_EQ(query("VOL"), "-30");  // picks up a step message left behind the last answer
    EXPECT_EQ(take_unsolicited(), (std::vector<std::string>{"TSF21", "TSF22", "TSF23"}));
    EXPECT_EQ(query("TSF"), "23");

    ASSERT_TRUE(set("Z1POW", "0"));
    // Longer than the 501 ms that brought a step before, so a sweep still running would show
    // itself in the checks below.
    clock.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(query("IDS"), "42.0.0");
    EXPECT_EQ(query("TSF"), "23");
    EXPECT_TRUE(take_unsolicited().empty());
}

TEST_F(engine_end_to_end, passcode_lock_factory_reset_and_secrets_in_the_log) {
    ASSERT_TRUE(set("SPC", "4321", true));
    EXPECT_EQ(query("CPC", true), "1");  // a new passcode does not lock this connection
    open();                              // closed and reopened

    EXPECT_EQ(query("CPC", true), "0");
    EXPECT_EQ(query("VOL"), "-30");  // other commands are still served
    EXPECT_TRUE(set("VOL", "-25"));
    // The value is a 1 followed by the passcode, so this tries 1111 against 4321. As the
    // comparator accepts any value, the failure must come from the device's refusal and not from a
    // mismatch on reading back.
    EXPECT_FALSE(set("CPC", "11111", true, &basic_command::always_matches_comparator));
    EXPECT_EQ(query("CPC", true), "0");
    EXPECT_TRUE(set("CPC", "14321", true, &basic_command::always_matches_comparator));
    EXPECT_EQ(query("CPC", true), "1");
    EXPECT_EQ(query("SPC", true), "4321");
    EXPECT_FALSE(set("SPC", "12", true));  // refused: the passcode stays
    EXPECT_EQ(query("SPC", true), "4321");

    // Drops messages from the earlier steps, so that the exact comparison below sees only those of
    // the reset.
    take_unsolicited();
    EXPECT_TRUE(set("FAC", "1"));
    // Gives the engine an exchange in which to read the messages that the reset sends.
    EXPECT_EQ(query("IDS"), "42.0.0");
    EXPECT_EQ(take_unsolicited(), (std::vector<std::string>{"SPC0000", "VOL-30"}));
    EXPECT_EQ(query("VOL"), "-30");
    EXPECT_EQ(query("SPC", true), "0000");
    EXPECT_EQ(query("CPC", true), "1");

    const auto log = qor::test::captured_log();
    const auto has = [&log](const std::string& text) {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& r) { return r.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("TX: 'SPC***;'"));
    EXPECT_TRUE(has("RX: SPC***"));      // the SPC?; answer and the reset's message
    EXPECT_TRUE(has("RX: !CPC***"));     // the refused unlock
    EXPECT_TRUE(has("RX: !SPC***"));     // the refused passcode
    EXPECT_TRUE(has("TX: 'CPC***;'"));
    EXPECT_TRUE(has("RX: CPC***"));
    // "4321" also catches the unlock text "14321". "CPC0" and "CPC1" make sure that even the lock
    // state is masked, and "SPC0000" covers the reset's message, which no sensitive command asked
    // for.
    for (const char* secret : {"4321", "11111", "SPC0000", "SPC12", "CPC0", "CPC1"}) {
        EXPECT_FALSE(has(secret)) << secret;
    }
    EXPECT_TRUE(has("RX: VOL-30"));  // ordinary values stay readable
}

// The coefficient upload's command sequence: erase, header block, 128-byte blocks, finish.
struct upload {
    std::vector<std::uint8_t> image;
    basic_command_generator commands;
};

std::string hex(const std::uint8_t* data, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += fmt::format("{:02X}", data[i]);
    }
    return text;
}

// Appends the lowest byte first: 312, or 0x00000138, becomes 38 01 00 00.
void put_le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

upload make_upload(std::size_t length) {
    upload u;
    for (std::size_t i = 0; i < length; ++i) {
        // The pattern starts 11, 48, 85 and repeats only after 256 bytes, so the first two
        // 128-byte blocks differ and swapping them would be noticed.
        u.image.push_back(static_cast<std::uint8_t>((i * 37 + 11) & 0xFF));
    }
    constexpr std::uint32_t H = 12;
    // The total counts the 12 header bytes, 312 for an image of 300, whereas the check value
    // covers the image alone.
    const auto total = static_cast<std::uint32_t>(length + H);
    const std::uint32_t image_crc = crc32_uint8(u.image.data(), u.image.size());
    std::vector<std::uint8_t> header;
    put_le32(header, image_crc);
    put_le32(header, total);
    put_le32(header, 2);
    u.commands.emplace_command(mode::both, "Erasing old coefficients...", "PRGS1", "1");
    u.commands.emplace_command(
        mode::both, "",
        fmt::format("PRGB1{:08X}{:04X}{}{:08X}", 0, H, hex(header.data(), H),
                    crc32_uint8(header.data(), H)),
        "", set_only);
    // An image of 300 bytes gives blocks of 128, 128 and 44 bytes. Their offsets are 12, 140 and
    // 268, because the header occupies the first 12.
    for (std::size_t i = 0; i * 128 < length; ++i) {
        const std::size_t n = std::min<std::size_t>(128, length - i * 128);
        const std::uint8_t* block = u.image.data() + i * 128;
        u.commands.emplace_command(mode::both, fmt::format("Programming block {}", i + 1),
                                   fmt::format("PRGB1{:08X}{:04X}{}{:08X}", H + 128 * i, n,
                                               hex(block, n), crc32_uint8(block, n)),
                                   "", set_only);
    }
    u.commands.emplace_command(mode::both, "Setting startup information...",
                               fmt::format("PRGF11{:08X}{:08X}", total, image_crc), "", set_only);
    return u;
}

// Expects two digits per byte, so "0AFF" gives 10 and 255; a single digit left at the end is
// ignored.
std::vector<std::uint8_t> unhex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

TEST_F(engine_end_to_end, an_upload_is_stored_block_by_block) {
    const upload u = [] { return make_upload(300); }();
    // execute() takes a pointer to a generator it may change, so it gets a copy and u stays
    // constant.
    auto generator = u.commands;
    ASSERT_TRUE(engine->execute(&generator));

    // Decode what went over the connection: each block command carries its offset, length,
    // bytes and check value.
    std::vector<std::uint8_t> image;
    std::vector<std::size_t> offsets;
    std::string last_block;
    for (const auto& text : connection->sent) {
        if (text.rfind("PRGB1", 0) != 0) {
            continue;
        }
        // Cuts off the five characters of the key and the closing semicolon.
        const std::string_view body = std::string_view(text).substr(5, text.size() - 6);
        const std::size_t offset = std::stoul(std::string(body.substr(0, 8)), nullptr, 16);
        const std::size_t n = std::stoul(std::string(body.substr(8, 4)), nullptr, 16);
        // Eight digits of offset, four of length, two per byte and eight of check value: 108
        // characters for the 44-byte block. Stopping here on a mismatch keeps the slicing below
        // within the text.
        ASSERT_EQ(body.size(), 12 + 2 * n + 8) << text;
        const auto bytes = unhex(body.substr(12, 2 * n));
        const auto check = static_cast<std::uint32_t>(std::stoul(std::string(body.substr(12 + 2 * n)), nullptr, 16));
        EXPECT_EQ(check, crc32_uint8(bytes.data(), bytes.size())) << text;
        offsets.push_back(offset);
        // Offset 0 is the header, which is not part of the image. Each later block must start
        // exactly where the bytes gathered so far end.
        if (offset >= 12) {
            EXPECT_EQ(offset, 12 + image.size());
            image.insert(image.end(), bytes.begin(), bytes.end());
        }
        last_block = std::string(body);
    }
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 12, 140, 268}));
    EXPECT_EQ(image, u.image);

    EXPECT_EQ(sub->read_value("PRGS1"), "1");
    // The key keeps only the latest block, not the whole upload.
    EXPECT_EQ(sub->read_value("PRGB1"), last_block);
    EXPECT_EQ(sub->read_value("PRGF1"),
              fmt::format("1{:08X}{:08X}", 312, crc32_uint8(u.image.data(), u.image.size())));
    EXPECT_EQ(query("PRGS1"), "1");
}

TEST_F(engine_end_to_end, state_survives_a_restart_of_the_device) {
    ASSERT_TRUE(set("LPF", "60"));
    // Closes the engine and connections first, so that they no longer use the device when its
    // owners let go.
    TearDown();
    // Copied now, because the device is gone by the time the file is read.
    const std::string path = sub->path();
    sub.reset();
    finder.reset();  // the last owner: the device shuts down and saves
    const auto saved = nlohmann::json::parse(qor::test::read_file(path));
    EXPECT_EQ(saved["LPF"], "60");

    // The new device gets the saved text as its starting state, so the 60 read at the end has gone
    // through the file and not stayed in memory.
    sub = std::make_shared<device_shim_ozb>(path, OZB_HOLMUND,
                                            std::istringstream(qor::test::read_file(path)),
                                            clock.function());
    finder = dc::make_finder({AppConnection::demo},
                             std::make_shared<shim_finder>(std::vector<std::shared_ptr<device_shim>>{sub}));
    open();
    EXPECT_EQ(query("LPF"), "60");
}

}  // namespace
}  // namespace qor::device_shim
