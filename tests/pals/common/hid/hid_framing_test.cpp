/*
 * Checks how hex text is packed into 64-byte HID reports and back, and how the typed device
 * requests use the same reports. The HidConnection tests send text through a
 * hid_device_connection: sendBytes parses it, writes one report and already reads the answer,
 * which the next readBytes returns as hex text. The HidRequests tests call the functions of
 * hg_sub_interface directly on an opened hid_device_io. In both, the respond function of the fake
 * device receives the payload without the two leading report bytes and returns the payload of the
 * answer, while output_reports keeps the full reports as written.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pals/common/hid/hg_sub_interface.h"
#include "pals/common/hid/hid_device_connection.h"
#include "support/fakes/fake_hid_backend.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

using qor::test::fake_hid_backend;
using qor::test::fake_hid_device;
using bytes = std::vector<std::uint8_t>;

// Expected reports start with 1 and the payload length, followed by the payload and zeros up to 64
// bytes. The head must not exceed 64 bytes, because std::copy does not check the room in r.
bytes report(std::initializer_list<std::uint8_t> head) {
    bytes r(64, 0);
    std::copy(head.begin(), head.end(), r.begin());
    return r;
}

// The connection is declared last and therefore destroyed first, while the hook it was given and
// the list that on_wait writes to still exist. Keep that order when adding members.
class HidConnection : public ::testing::Test {
protected:
    HidConnection() {
        device->path = "/dev/hidraw7";
        // The device has to be listed before the connection is built below, because the
        // constructor already opens the path and throws when nothing is found there.
        backend->devices = {device};
        descriptor.path = device->path;
        backend->on_wait = [this](std::chrono::milliseconds d) { waited.push_back(d); };
        connection = std::make_unique<hid_device_connection>(backend, descriptor, hook);
    }
    std::size_t send(std::string const& text) { return connection->sendBytes(text.data(), text.size()); }
    // The 5 ms passed here differ on purpose from the 1000 ms the connection really waits, so the
    // time-out test can tell which of the two was used.
    std::string read(std::size_t capacity = 255) {
        std::vector<char> buffer(capacity);
        const std::size_t n = connection->readBytes(buffer.data(), capacity, std::chrono::milliseconds(5));
        return std::string(buffer.data(), n);
    }

    std::shared_ptr<fake_hid_device> device = std::make_shared<fake_hid_device>();
    std::shared_ptr<fake_hid_backend> backend = std::make_shared<fake_hid_backend>();
    hdevice_descriptor_t descriptor;
    device_connection_interruption_hook hook;
    std::vector<std::chrono::milliseconds> waited;
    std::unique_ptr<hid_device_connection> connection;
};

// The semicolon is dropped and each pair of digits becomes a byte: "0A0B;" gives the payload 0A 0B
// with length 2. The result 5 counts characters of text including the semicolon, not bytes sent.
// The answer 0A FF 01 is turned into upper-case digits and gets a semicolon again.
TEST_F(HidConnection, HexTextGoesOutAsOneReportAndTheAnswerComesBackAsHex) {
    device->respond = [](bytes const&) { return bytes{0x0A, 0xFF, 0x01}; };
    EXPECT_EQ(send("0A0B;"), 5u);
    ASSERT_EQ(device->output_reports.size(), 1u);
    EXPECT_EQ(device->output_reports[0], report({1, 2, 0x0A, 0x0B}));
    EXPECT_EQ(read(), "0AFF01;");
    EXPECT_EQ(read(), "") << "one answer per report";
}

TEST_F(HidConnection, TextsWithoutTheSemicolonAndLowerCaseDigitsAreTaken) {
    device->respond = [](bytes const& p) { return p; };
    EXPECT_EQ(send("0a0b"), 4u);
    EXPECT_EQ(device->output_reports[0], report({1, 2, 0x0A, 0x0B}));
    EXPECT_EQ(read(), "0A0B;");
}

// A 64-byte report has room for 62 payload bytes after its two leading bytes. Of the 65 bytes
// written as text, 62, 63 and 64 are therefore lost, yet sendBytes still returns the full 131
// characters: 130 digits and the semicolon. A caller cannot detect the cut from the result.
TEST_F(HidConnection, ATextOf130HexCharactersCarriesOnlyItsFirst62Bytes) {
    std::string text;
    for (int i = 0; i < 65; ++i) {
        // Two digits and the terminating NUL.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", i);
        text += pair;
    }
    ASSERT_EQ(text.size(), 130u);
    EXPECT_EQ(send(text + ";"), 131u);
    ASSERT_EQ(device->output_reports.size(), 1u);
    bytes const& r = device->output_reports[0];
    ASSERT_EQ(r.size(), 64u);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(r[1], 62);
    for (int i = 0; i < 62; ++i) EXPECT_EQ(r[2 + i], i);
}

// The length is judged without the semicolon, so "0A0;" counts as three digits and is odd. The
// other texts have an even length and fail on their digits. "-1" and " A" are there because the
// usual library number parsers accept a sign or leading blanks, which must not pass as a byte
// here.
TEST_F(HidConnection, BadTexts) {
    struct bad {
        std::string text;
        const char* message;
        const char* name;
    };
    for (auto const& c : std::vector<bad>{{"0A0;", "bad tx length", "sendBytes"},
                                          {"0A0", "bad tx length", "sendBytes"},
                                          {"ZZ;", "PARSER ERROR (read uint8 failed)", "read_uint8_t"},
                                          {"0A-1;", "PARSER ERROR (read uint8 failed)", "read_uint8_t"},
                                          {" A;", "PARSER ERROR (read uint8 failed)", "read_uint8_t"}}) {
        try {
            send(c.text);
            ADD_FAILURE() << c.text;
        } catch (dc_exception const& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
            EXPECT_STREQ(e.name, c.name) << c.text;
        }
    }
    // The whole text is parsed before anything is written: "0A-1;" begins with a good byte, and
    // still no report goes out.
    EXPECT_TRUE(device->output_reports.empty());
}

TEST_F(HidConnection, NoAnswerWithin1000msReadsAsNothing) {
    EXPECT_EQ(send("0505;"), 5u) << "the text length, answer or not";
    EXPECT_EQ(read(), "");
    EXPECT_EQ(waited, std::vector<std::chrono::milliseconds>(2, std::chrono::milliseconds(1000)))
        << "one read in sendBytes, one more in readBytes, neither with the caller's time-out";
}

// The answer becomes "123456;" and the capacity of 3 keeps "123", which splits the second byte and
// loses the semicolon. Callers need a buffer for the whole text, as there is no second chance to
// fetch the rest.
TEST_F(HidConnection, AnAnswerLongerThanTheCapacityIsCut) {
    device->respond = [](bytes const&) { return bytes{0x12, 0x34, 0x56}; };
    send("01;");
    EXPECT_EQ(read(3), "123");
    EXPECT_EQ(read(), "") << "the rest is dropped";
}

// The payload length must lie between 1 and 62, the room left in a 64-byte report. 0 is empty, 63
// is the first value that would reach past the end, and 255 is the largest the byte can hold. The
// reports are queued after the send, so it is readBytes that picks them up and rejects them.
TEST_F(HidConnection, AnInputReportWithABadLengthIsNoAnswer) {
    send("01;");
    for (std::uint8_t length : {0, 63, 255}) {
        device->input_reports.push_back(report({1, length, 0x11}));
        EXPECT_EQ(read(), "") << int(length);
    }
}

TEST_F(HidConnection, CloseAndReconnect) {
    EXPECT_TRUE(connection->is_open());
    EXPECT_EQ(device->open_handles, 1);
    connection->close(hook);
    EXPECT_FALSE(connection->is_open());
    EXPECT_EQ(device->open_handles, 0);
    connection->reconnect(hook);
    EXPECT_TRUE(connection->is_open());
    // The connection is open at this point. A reconnect that fails must leave it closed and not
    // fall back on the earlier handle, while getInfo goes on working from the stored descriptor.
    device->open_fails = true;
    EXPECT_THROW(connection->reconnect(hook), dc_exception);
    EXPECT_FALSE(connection->is_open());
    EXPECT_EQ(connection->getInfo().path, "/dev/hidraw7");
}

// The constructor itself throws, so a hid_device_connection that exists has been opened at least
// once.
TEST(HidConnectionOpen, AMissingDeviceRaises) {
    auto backend = std::make_shared<fake_hid_backend>();
    hdevice_descriptor_t d;
    d.path = "/dev/nothing";
    device_connection_interruption_hook hook;
    try {
        hid_device_connection c(backend, d, hook);
        FAIL() << "no exception";
    } catch (dc_exception const& e) {
        EXPECT_STREQ(e.what(), "failed to open hid device on path");
        EXPECT_STREQ(e.name, "open_dev");
    }
}

// The device requests, against a device that answers by a rule.
class HidRequests : public ::testing::Test {
protected:
    // The requests take a plain pointer to the device, so io has to stay alive in the fixture for
    // as long as a test uses io.get().
    HidRequests() {
        device->path = "p";
        backend->devices = {device};
        io = backend->open_path("p");
    }
    std::shared_ptr<fake_hid_device> device = std::make_shared<fake_hid_device>();
    std::shared_ptr<fake_hid_backend> backend = std::make_shared<fake_hid_backend>();
    std::shared_ptr<hid_device_io> io;
};

TEST_F(HidRequests, NullDeviceFailsAtOnce) {
    char text[8];
    std::uint16_t serial[6];
    hg_biquad b;
    EXPECT_FALSE(hg_sub_interface::StartToneSweepVOV(nullptr));
    EXPECT_FALSE(hg_sub_interface::GetProductName(nullptr, text, sizeof text));
    EXPECT_FALSE(hg_sub_interface::GetSerialNumber(nullptr, serial));
    EXPECT_FALSE(hg_sub_interface::GetBiquad(nullptr, b, 0, 9));
    // GetDouble returns the value itself and has no separate failure flag. Callers see -1 on
    // failure and cannot tell it from a real -1.
    EXPECT_EQ(hg_sub_interface::GetDouble(nullptr, 7), -1);
}

// A message counts as done only if the answer has the same bytes and the same length as what was
// sent. The payload 5 5 answered by 5 5 0 is refused although its first two bytes match.
TEST_F(HidRequests, MessagesMustBeEchoedExactly) {
    device->respond = [](bytes const& p) { return p; };
    EXPECT_TRUE(hg_sub_interface::StartToneSweepVOV(io.get()));
    EXPECT_EQ(device->output_reports.back(), report({1, 2, 5, 5}));
    EXPECT_TRUE(hg_sub_interface::StopToneSweep(io.get()));
    EXPECT_EQ(device->output_reports.back(), report({1, 2, 6, 6}));

    device->respond = [](bytes const& p) { return bytes{p[0], p[1], 0}; };
    EXPECT_FALSE(hg_sub_interface::StartToneSweepVOV(io.get())) << "one byte too many";
    device->respond = [](bytes const&) { return std::nullopt; };
    EXPECT_FALSE(hg_sub_interface::StartToneSweepVOV(io.get())) << "no answer";
}

// While respond is not set, the fake answers the name request out of product_name. A text answer
// repeats the two command bytes and then carries the characters, so an empty name is a valid reply
// of two bytes and not a failure.
TEST_F(HidRequests, Texts) {
    device->product_name = "Selcourt HG10";
    char text[255];
    ASSERT_TRUE(hg_sub_interface::GetProductName(io.get(), text, sizeof text));
    EXPECT_STREQ(text, "Selcourt HG10");

    char small[5];
    ASSERT_TRUE(hg_sub_interface::GetProductName(io.get(), small, sizeof small));
    EXPECT_STREQ(small, "Selc") << "size - 1 characters, terminated";

    device->product_name = "";
    // Filling the buffer first proves that the terminator is really written for an empty name and
    // not left over from the call before.
    std::memset(text, 'x', sizeof text);
    ASSERT_TRUE(hg_sub_interface::GetProductName(io.get(), text, sizeof text)) << "a two-byte reply";
    EXPECT_STREQ(text, "");

    device->respond = [](bytes const& p) { return bytes{static_cast<std::uint8_t>(p[0] + 1), p[1], 'A'}; };
    EXPECT_FALSE(hg_sub_interface::GetFirmwareVersionString(io.get(), text, sizeof text)) << "wrong command byte";

    device->respond = [](bytes const& p) { return p; };
    EXPECT_TRUE(hg_sub_interface::SetRoomEQName(io.get(), "Movie"));
    // The length 8 is made up of two command bytes, the five letters of "Movie" and the NUL.
    EXPECT_EQ(device->output_reports.back(), report({1, 8, 11, 11, 'M', 'o', 'v', 'i', 'e', 0}));
    const std::string long_name(70, 'n');
    EXPECT_TRUE(hg_sub_interface::SetRoomEQName(io.get(), long_name));
    // That is 61 of the 62 payload bytes a report can hold; the 70 characters given are shortened
    // without an error.
    EXPECT_EQ(device->output_reports.back()[1], 2 + 58 + 1) << "at most 58 characters and a NUL";
    // The command bytes are right but the name is not repeated, which is enough to make the setter
    // fail.
    device->respond = [](bytes const& p) { return bytes{p[0], p[1], 'X'}; };
    EXPECT_FALSE(hg_sub_interface::SetRoomEQName(io.get(), "Movie"));
}

TEST_F(HidRequests, DoublesAndBiquadsRoundTripLittleEndian) {
    device->respond = [](bytes const& p) { return p; };
    EXPECT_TRUE(hg_sub_interface::SetToneSweepLevel(io.get(), -12.5));
    // This is a reference into output_reports, so it must not be used after the clear() further
    // down.
    bytes const& level = device->output_reports.back();
    EXPECT_EQ(level[1], 10);
    double v = 0;
    // The value starts at offset 4, behind two report bytes and two command bytes; the length 10
    // is those two command bytes plus 8 for the double. Copying the bytes straight into v matches
    // the little-endian wire order only on a little-endian host.
    std::memcpy(&v, level.data() + 4, 8);
    EXPECT_EQ(v, -12.5);

    const hg_biquad eq[2] = {{1.0, -1.9, 0.9, -1.8, 0.81}, {0.5, 0.25, 0.125, 0.0625, 0.03125}};
    device->output_reports.clear();
    EXPECT_TRUE(hg_sub_interface::SetRoomEqBiquads(io.get(), eq, 2));
    // One opening message, then one report for each of the two biquads.
    ASSERT_EQ(device->output_reports.size(), 3u);
    EXPECT_EQ(device->output_reports[0], report({1, 2, 41, 41}));
    bytes const& second = device->output_reports[2];
    // Four head bytes, five coefficients and their sum: 4 + 6 * 8 = 52. In the head, 9 and the
    // index of the biquad, here 1 for the second one, are each sent twice.
    EXPECT_EQ(second[1], 52);
    EXPECT_EQ((bytes{second[2], second[3], second[4], second[5]}), (bytes{9, 9, 1, 1}));
    double sum = 0;
    std::memcpy(&sum, second.data() + 2 + 4 + 5 * 8, 8);
    // The additions follow the order b0, b1, b2, a1, a2. Floating-point sums can depend on the
    // order, and the comparison is exact, so the brackets must stay as they are.
    EXPECT_EQ(sum, (((0.5 + 0.25) + 0.125) + 0.0625) + 0.03125);

    // Read one back: the device answers with the request's head, five values and their sum.
    device->respond = [&](bytes const& p) {
        const double values[] = {eq[1].b0, eq[1].b1, eq[1].b2, eq[1].a1, eq[1].a2,
                                 (((eq[1].b0 + eq[1].b1) + eq[1].b2) + eq[1].a1) + eq[1].a2};
        // Sized at once: g++ 12 at -O3 misreads inserts behind a four-element list as overflowing.
        bytes r(4 + sizeof values);
        std::copy(p.begin(), p.begin() + 4, r.begin());
        // The payload has no report bytes in front, so the values begin at offset 4 here, not at 6
        // as in the written report above.
        std::memcpy(r.data() + 4, values, sizeof values);
        return r;
    };
    hg_biquad got;
    ASSERT_TRUE(hg_sub_interface::GetBiquad(io.get(), got, 1, 9));
    EXPECT_EQ(got.b2, 0.125);
    EXPECT_EQ(got.a2, 0.03125);
    device->respond = [&](bytes const& p) {
        bytes r{p[0], p[1], p[2], p[3]};
        r.resize(52, 0);
        // The sum fills bytes 44 to 51, and 51 is its highest byte in little-endian order. Setting
        // it to 0x3F makes the sum a small positive number, while the five zero coefficients add
        // up to 0.
        r[51] = 0x3F;  // a sum that does not add up
        return r;
    };
    EXPECT_FALSE(hg_sub_interface::GetBiquad(io.get(), got, 1, 9));
}

// After the two repeated command bytes come six 16-bit words, low byte first, so 34 12 at the end
// reads as 0x1234. The caller's array must have room for all six.
TEST_F(HidRequests, SerialNumber) {
    device->respond = [](bytes const& p) {
        return bytes{p[0], p[1], 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x34, 0x12};
    };
    std::uint16_t serial[6] = {};
    ASSERT_TRUE(hg_sub_interface::GetSerialNumber(io.get(), serial));
    EXPECT_EQ(device->output_reports.back(), report({1, 2, 40, 40}));
    EXPECT_EQ(serial[0], 1);
    EXPECT_EQ(serial[5], 0x1234);
}

}  // namespace
}  // namespace qor::mini_pals::discovery_and_connection
