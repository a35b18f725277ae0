/*
 * Checks that old_ozb_subs_connection turns bracketed pseudo-commands into vendor requests, raw
 * bytes or queued replies and passes other text to the connection it wraps. The fixture sends and
 * reads through the decorator, which ends in a scripted connection that logs calls and hands out
 * prepared reads. Tests compare those logs with the decorator's own last_command, last_reply and
 * pending_replies. Order matters within a test: a queued reply is served before the device is
 * read, so one left over would turn up in the next read.
 */
#include "pals/common/usb/old_ozb_subs_connection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <optional>

namespace qor::usb_devices {
namespace {

using qor::mini_pals::discovery_and_connection::dc_exception;

// The decorated USB connection: records what reaches it and serves scripted reads.
class scripted_usb : public usb_device_connection {
public:
    hdevice_descriptor_t getInfo() override {
        hdevice_descriptor_t d;
        d.code_name = "HS100";
        return d;
    }
    std::size_t sendBytes(void const* data, std::size_t length) override {
        sent.emplace_back(static_cast<char const*>(data), length);
        events.push_back("send");
        // Without a scripted result the whole length counts as taken. Setting send_result lets a
        // test tell the inner connection's count from the length the caller passed.
        return send_result ? *send_result : length;
    }
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override {
        read_timeouts.push_back(timeout);
        read_capacities.push_back(capacity);
        // An exhausted script reads as 0 bytes, which is what ends the drain loops in the tests
        // below.
        if (reads.empty()) return 0;
        std::string r = std::move(reads.front());
        reads.pop_front();
        // One scripted string answers one read and whatever exceeds capacity is lost, so a long
        // reply survives only if the decorator reads with a large enough buffer and keeps the rest
        // itself.
        const std::size_t n = std::min(r.size(), capacity);
        std::memcpy(buffer, r.data(), n);
        return n;
    }
    bool is_open() override { return open; }
    void close(device_connection_interruption_hook&) override {
        open = false;
        events.push_back("close");
    }
    void reconnect(device_connection_interruption_hook&) override {
        open = opens_on_reconnect;
        events.push_back("reconnect");
    }
    bool usb_send_vsr(int value) override {
        vsr.push_back(value);
        events.push_back("vsr" + std::to_string(value));
        return true;
    }
    void usb_set_option(int value) override { options.push_back(value); }

    bool open = true;
    bool opens_on_reconnect = true;
    std::optional<std::size_t> send_result;
    std::vector<std::string> sent;
    std::vector<std::string> events;
    std::deque<std::string> reads;
    std::vector<std::chrono::milliseconds> read_timeouts;
    std::vector<std::size_t> read_capacities;
    std::vector<int> vsr;
    std::vector<int> options;
};

class LegacyDecorator : public ::testing::Test {
protected:
    std::size_t send(std::string const& text) { return connection.sendBytes(text.data(), text.size()); }
    // The string is built from the returned count rather than up to a terminator, so a wrong count
    // or an embedded NUL shows up in the comparison.
    std::string read(std::size_t capacity = 64) {
        std::vector<char> buffer(capacity + 1, '\0');
        const std::size_t n = connection.readBytes(buffer.data(), capacity, std::chrono::milliseconds(300));
        return std::string(buffer.data(), n);
    }

    // inner must be declared before connection, which is constructed from it. The pause callback
    // records the requested time in pauses instead of sleeping.
    std::shared_ptr<scripted_usb> inner = std::make_shared<scripted_usb>();
    std::vector<std::chrono::milliseconds> pauses;
    old_ozb_subs_connection connection{inner, [this](std::chrono::milliseconds d) { pauses.push_back(d); }};
    device_connection_interruption_hook hook;
};

TEST_F(LegacyDecorator, VendorRequestPseudoCommands) {
    struct vsr_case {
        std::string text;
        std::vector<int> requests;
    };
    for (auto const& c : std::vector<vsr_case>{{"<SEND_VSR_RESET_DSP>;", {0, 128, 640}},
                                               {"<SEND_VSR_READY_SIGNAL_HIGH>;", {128}},
                                               {"<SEND_VSR_CLEAR>;", {0}}}) {
        // The three cases share one connection, so the request log is cleared for each, and the
        // read below takes the queued reply away before the next case.
        inner->vsr.clear();
        EXPECT_EQ(send(c.text), c.text.size());
        EXPECT_EQ(inner->vsr, c.requests) << c.text;
        EXPECT_EQ(read(), "<SEND_VSR_OK>;") << c.text;
    }
    EXPECT_TRUE(inner->sent.empty());
    EXPECT_TRUE(connection.last_command().empty());
}

TEST_F(LegacyDecorator, UnknownVendorRequestRaisesAndChangesNothing) {
    // A real command first gives last_command a value, so the final check can tell unchanged from
    // cleared.
    send("h0;");
    // Near misses: the final ';' missing, one ';' too many, and an unknown name. The command has
    // to match as a whole, not just by its beginning.
    for (std::string text : {"<SEND_VSR_CLEAR>", "<SEND_VSR_CLEAR>;;", "<SEND_VSR_OTHER>;"}) {
        try {
            send(text);
            ADD_FAILURE() << text;
        } catch (dc_exception const& e) {
            EXPECT_STREQ(e.what(), "Unknown VSR command");
            EXPECT_STREQ(e.name, "Perform_vsr");
        }
    }
    EXPECT_TRUE(inner->vsr.empty());
    EXPECT_TRUE(connection.pending_replies().empty());
    EXPECT_EQ(connection.last_command(), "h0;");
}

TEST_F(LegacyDecorator, CommandThenGetEchoesTheCommandWithoutReadingTheDevice) {
    EXPECT_EQ(send("t3;"), 3u);
    EXPECT_EQ(inner->sent, std::vector<std::string>{"t3;"});
    EXPECT_EQ(send("<GET>"), 5u);
    EXPECT_EQ(read(), "t3;");
    EXPECT_TRUE(inner->read_timeouts.empty()) << "served from the queue";
}

TEST_F(LegacyDecorator, AFailureReplyReadsAsEmptyAndThenGetGivesBang) {
    send("t3;");
    inner->reads = {"!err"};
    // The leading '!' makes the caller see a bare ';', while last_reply keeps the device's text.
    // That kept failure is why the next <GET> yields "!;" and the failure-ignoring form still
    // yields the command.
    EXPECT_EQ(read(), ";");
    EXPECT_EQ(connection.last_reply(), "!err");
    send("<GET>");
    EXPECT_EQ(read(), "!;");
    EXPECT_EQ(connection.last_reply(), "!err") << "a forwarded text is not a device reply";
    send("<GET_IGNORE_FAILURE>");
    EXPECT_EQ(read(), "t3;");
}

TEST_F(LegacyDecorator, GetAfterOtherCharactersIsAPlainCommand) {
    // <GET> counts only at the start of the text; behind an x the whole string goes to the device
    // and nothing is queued.
    send("x<GET>");
    EXPECT_EQ(inner->sent, std::vector<std::string>{"x<GET>"});
    EXPECT_EQ(connection.last_command(), "x<GET>");
    EXPECT_TRUE(connection.pending_replies().empty());
}

TEST_F(LegacyDecorator, ALongReplyIsServedInPieces) {
    inner->reads = {"ABCDEFGHIJKL"};
    // The 12 characters are fetched by one device read of capacity 255, not 8. The first call
    // returns 8 of them and the second gets the remaining 4 without touching the device.
    EXPECT_EQ(read(8), "ABCDEFGH");
    EXPECT_EQ(read(8), "IJKL");
    EXPECT_EQ(inner->read_timeouts.size(), 1u);
    EXPECT_EQ(inner->read_capacities, std::vector<std::size_t>{255});
    EXPECT_EQ(inner->read_timeouts[0], std::chrono::milliseconds(300)) << "the caller's time-out";
}

TEST_F(LegacyDecorator, TheReadTextEndsAtTheFirstNulAmongTheBytesRead) {
    // The explicit length 7 keeps the NUL and "junk" in the scripted reply; a plain literal would
    // end after "ok".
    inner->reads = {std::string("ok\0junk", 7)};
    EXPECT_EQ(read(), "ok");
    EXPECT_EQ(read(), "") << "nothing more";
}

TEST_F(LegacyDecorator, FakeLineFeedSendsTheRestAndQueuesAnEmptyLine) {
    // The full text has 24 characters and the part after the prefix has 2, so a result of 2 shows
    // that the inner count is returned and not the caller's length.
    inner->send_result = 2;
    EXPECT_EQ(send("<SEND_WITH_FAKE_RX_LF>b;"), 2u) << "what the device connection took";
    EXPECT_EQ(inner->sent, std::vector<std::string>{"b;"});
    EXPECT_EQ(connection.last_command(), "<SEND_WITH_FAKE_RX_LF>b;");
    EXPECT_EQ(read(), ";");
}

TEST_F(LegacyDecorator, RawSend) {
    // The four hex digits after the prefix give the byte count, here 3, followed by two digits per
    // byte. The result is the length of the text, 10 + 4 + 6 + 1 = 21, not the 3 bytes sent.
    EXPECT_EQ(send("<RAW_SEND>0003A1B2C3;"), 21u);
    ASSERT_EQ(inner->sent.size(), 1u);
    EXPECT_EQ(inner->sent[0], std::string("\xA1\xB2\xC3", 3));
    EXPECT_EQ(connection.last_command(), "<RAW_SEND>0003A1B2C3;");
    EXPECT_TRUE(connection.pending_replies().empty());
    EXPECT_EQ(send("<RAW_SEND>0001ff"), 16u) << "lower case and no final ';' are fine";
    EXPECT_EQ(inner->sent[1], std::string("\xFF", 1));
}

TEST_F(LegacyDecorator, RawSendParseErrors) {
    struct bad {
        std::string text;
        const char* message;
        const char* name;
    };
    // In order: two of four length digits, a non-hex length digit, 3 data digits where 2 bytes
    // need 4, 6 where they need 4, then a sign and a space in place of a digit. The last two have
    // the right total length, so they reach the byte parser, which must accept hex digits alone.
    for (auto const& c : std::vector<bad>{
             {"<RAW_SEND>00", "PARSER ERROR (bad length)", "read_uint16"},
             {"<RAW_SEND>00G1AA;", "PARSER ERROR (read uint16 failed)", "read_uint16"},
             {"<RAW_SEND>0002ABC;", "PARSER ERROR (bad total length)", "Perform_raw_send"},
             {"<RAW_SEND>0002ABCDEF;", "PARSER ERROR (bad total length)", "Perform_raw_send"},
             {"<RAW_SEND>0002AB-1;", "PARSER ERROR (read uint8 failed)", "read_uint8_t"},
             {"<RAW_SEND>0001 A;", "PARSER ERROR (read uint8 failed)", "read_uint8_t"},
         }) {
        try {
            send(c.text);
            ADD_FAILURE() << c.text;
        } catch (dc_exception const& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
            EXPECT_STREQ(e.name, c.name) << c.text;
        }
    }
    // Parsing finishes before anything is sent or remembered, so a bad text leaves no trace.
    EXPECT_TRUE(inner->sent.empty());
    EXPECT_TRUE(connection.last_command().empty());
}

TEST_F(LegacyDecorator, GetIgnoringFailureButReadingDrainsTheDevice) {
    send("V2;");
    inner->reads = {"one", "two"};
    // Two replies and the empty read that ends the loop make three reads of 500 ms each.
    EXPECT_EQ(send("<GET_IGNORE_FAILURE_BUT_READ_500ms>"), 0u) << "ended on an empty read";
    EXPECT_EQ(inner->read_timeouts, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(500)));
    EXPECT_EQ(read(), "V2;");

    inner->read_timeouts.clear();
    // With six replies waiting, the drain stops after five reads, so a device that keeps talking
    // cannot hold it forever. The sixth reply stays in the script.
    inner->reads = {"1", "2", "3", "4", "5", "6"};
    EXPECT_EQ(send("<GET_IGNORE_FAILURE_BUT_READ_500ms>"), 1u) << "the count of the fifth read";
    EXPECT_EQ(inner->read_timeouts.size(), 5u);
    EXPECT_EQ(inner->reads.size(), 1u);
}

TEST_F(LegacyDecorator, ReconnectRunsTheStartUpSequence) {
    // These two sends leave a last command and a queued reply behind, so the checks below can show
    // that reconnecting clears both. <GET> adds no event because it does not reach the device.
    send("t3;");
    send("<GET>");
    inner->reads = {"hello", "again"};
    connection.reconnect(hook);
    EXPECT_EQ(inner->events, (std::vector<std::string>{"send", "reconnect", "vsr0", "vsr128"}));
    EXPECT_EQ(inner->options, std::vector<int>{10000});
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(100)});
    EXPECT_TRUE(inner->reads.empty()) << "drained";
    EXPECT_TRUE(connection.pending_replies().empty());
    EXPECT_TRUE(connection.last_command().empty());
}

TEST_F(LegacyDecorator, ReconnectOnADeviceThatStaysClosedSkipsTheVendorRequests) {
    inner->opens_on_reconnect = false;
    connection.reconnect(hook);
    EXPECT_EQ(inner->events, std::vector<std::string>{"reconnect"});
    EXPECT_TRUE(inner->options.empty());
}

TEST_F(LegacyDecorator, CloseClearsTheDeviceFirst) {
    connection.close(hook);
    EXPECT_EQ(inner->events, (std::vector<std::string>{"vsr0", "close"}));
    // The first close left inner->open false, so the second one takes the path without a vendor
    // request.
    inner->events.clear();
    connection.close(hook);
    EXPECT_EQ(inner->events, std::vector<std::string>{"close"}) << "not open: no vendor request";
}

}  // namespace
}  // namespace qor::usb_devices
