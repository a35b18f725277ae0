/*
 * Checks the 64-byte discovery record and the UDP finder that exchanges it. The first tests build
 * or alter raw records and look at which ones isValidInfo accepts and what ntoh makes of them. The
 * others run a finder against fake devices on loopback: send_discovery puts a query out, and
 * check_once takes a waiting announcement and turns it into a descriptor. Arrival is not
 * synchronous, so positive results are polled for. The finder opens its socket on construction,
 * drops it on suspend and opens it again when next needed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "pals/common/discovery_and_connection/ndevice_descriptor.h"
#include "pals/common/discovery_and_connection/network_device_finder.h"
#include "support/fakes/fake_network_device.h"

namespace dc = qor::mini_pals::discovery_and_connection;
using qor::test::fake_device_identity;
using qor::test::fake_network_device;

namespace {

// The bytes must hold at least a whole record, since the copy takes its full size without looking
// at the length.
dc::ndevice_descriptor_t record_of(const std::string& bytes) {
    dc::ndevice_descriptor_t r;
    std::memcpy(&r, bytes.data(), sizeof r);
    return r;
}

// The explicit length keeps NUL bytes inside the text, where a plain conversion from a literal
// would stop at the first.
std::string field(const char* text, std::size_t n) { return std::string(text, n); }

dc::network_discovery_config loopback(std::uint16_t query_port) {
    dc::network_discovery_config c;
    c.bind_address = "127.0.0.1";
    c.bind_port = 0;
    c.broadcast_address = "127.0.0.1";
    c.broadcast_port = query_port;
    return c;
}

// Polls check_once for a while: datagrams on loopback arrive at once, but not synchronously.
bool poll_once(dc::device_finder& f, dc::hdevice_descriptor_t& out) {
    // Gives up after about two seconds, so a false here means that no usable announcement came in
    // that time.
    for (int i = 0; i < 400; ++i) {
        if (f.check_once(out)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

TEST(ndevice_descriptor, the_query_record) {
    const auto q = dc::ndevice_descriptor_t::makeAnnouncePacket();
    const auto* b = reinterpret_cast<const unsigned char*>(&q);
    // The length is given on both sides so that the closing NUL is compared too.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), 5), std::string("PQOR\0", 5));
    // This byte alone sets a query apart: in the next test an otherwise good announcement with 1
    // here is refused.
    EXPECT_EQ(b[6], 1);
    EXPECT_EQ(b[11], 1);
    // The bytes are unsigned, so their sum is zero only if all three are.
    EXPECT_EQ(b[8] + b[9] + b[10], 0);
    for (int i = 12; i < 64; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_FALSE(q.isValidInfo());  // its own query is never a device
    EXPECT_EQ(dc::networkToHost(0x01020304u), 0x04030201u);
}

TEST(ndevice_descriptor, validity_flags_and_port) {
    fake_device_identity id;
    // The port field is 32 bits wide but only its low half is used: 0xABCD1234 gives port 0x1234.
    const std::string a = fake_network_device::announcement(id, 0xABCD1234u);
    EXPECT_TRUE(record_of(a).isValidInfo());
    // Path and finder index come from the caller, not from the record, so the address is that of
    // the sender.
    const auto d = record_of(a).ntoh("10.0.0.7", 1);
    EXPECT_EQ(d.port, 0x1234);
    EXPECT_EQ(d.path, "10.0.0.7");
    EXPECT_EQ(d.finder_index, 1u);
    EXPECT_EQ(d.connection_type, dc::connection_type::network);

    struct row {
        std::size_t at;
        char value;
        bool valid;
        bool unavailable;
    };
    // Byte 7 carries flags: 1 marks the device unavailable but 2 does not, so a test for nonzero
    // would be wrong. Byte 5 may vary freely, while a changed byte 0, 4, 6, 8 or 11 spoils the
    // record.
    for (auto r : {row{7, 1, true, true}, row{7, 2, true, false}, row{5, 9, true, false}, row{6, 1, false, false},
                   row{4, 'X', false, false}, row{0, 'Q', false, false}, row{11, 2, false, false},
                   row{8, 1, false, false}}) {
        // A fresh copy per row, so that one changed byte does not carry over to the next case.
        std::string b = a;
        b[r.at] = r.value;
        const auto rec = record_of(b);
        EXPECT_EQ(rec.isValidInfo(), r.valid) << r.at;
        if (r.valid) {
            EXPECT_EQ(rec.ntoh("1.2.3.4", 1).unavailable, r.unavailable) << r.at;
        } else {
            // ntoh makes the validity check itself, so a caller that skipped isValidInfo gets an
            // exception and not a bogus device.
            EXPECT_THROW(rec.ntoh("1.2.3.4", 1), dc::dc_exception) << r.at;
        }
    }
}

TEST(ndevice_descriptor, text_fields_are_trimmed) {
    struct row {
        std::string raw;
        std::string trimmed;
    };
    // Leading spaces go, and so do trailing spaces, NULs and line feeds in any mixture. A NUL
    // between letters stays, as does a leading tab, so the two ends are not trimmed by the same
    // set.
    const row rows[] = {
        {field("  LivingRoomXY\0\0\0", 16), "LivingRoomXY"},
        {field("  abcdefghijk\0\0\0", 16), "abcdefghijk"},
        {std::string(16, ' '), ""},
        {std::string(16, '\0'), ""},
        {field("a\0b             ", 16), field("a\0b", 3)},
        {field("name\n\n\0  ", 9) + std::string(7, ' '), "name"},
        {field("\tx ", 3) + std::string(13, ' '), "\tx"},
    };
    for (const auto& r : rows) {
        // Guards the table itself: the call below is told to read 16 bytes from the row.
        ASSERT_EQ(r.raw.size(), 16u);
        EXPECT_EQ(dc::trim_announce_field(r.raw.data(), 16), r.trimmed);
    }
}

TEST(network_finder, discovers_a_device_that_answers_the_query) {
    // The name is padded on purpose, to show that trimming also happens on the way through the
    // finder.
    fake_network_device device({"  Den  ", "HM10", "SN42", 0});
    dc::network_device_finder finder(1, loopback(device.udp_port()));
    finder.send_discovery();
    dc::hdevice_descriptor_t d;
    ASSERT_TRUE(poll_once(finder, d));
    EXPECT_EQ(d.friendly_name, "Den");
    EXPECT_EQ(d.code_name, "HM10");
    EXPECT_EQ(d.serial_number, "SN42");
    EXPECT_EQ(d.path, "127.0.0.1");
    // The announced port is the one for the later TCP connection, not the UDP port the answer came
    // from.
    EXPECT_EQ(d.port, device.tcp_port());
    EXPECT_EQ(d.finder_index, 1u);
    EXPECT_FALSE(d.unavailable);
    EXPECT_EQ(device.queries_received(), 1u);
    // The single answer was consumed by the poll, and nothing is reported twice.
    EXPECT_FALSE(finder.check_once(d));
}

TEST(network_finder, its_own_query_is_not_a_device) {
    // The query comes back to the finder itself, as a broadcast does. The port is free when
    // picked; should another test take it first, pick again.
    std::unique_ptr<dc::network_device_finder> made;
    std::uint16_t port = 0;
    for (int attempt = 0; attempt < 5 && !made; ++attempt) {
        port = qor::test::free_udp_port();
        auto config = loopback(port);
        // Listening on the very port that queries are sent to makes the finder receive its own
        // query.
        config.bind_port = port;
        try {
            made = std::make_unique<dc::network_device_finder>(1, config);
        } catch (const dc::dc_exception&) {
        }
    }
    ASSERT_TRUE(made);
    auto& finder = *made;
    ASSERT_EQ(finder.local_port(), port);
    finder.send_discovery();
    fake_network_device device;
    // Leaves time for the query to come back, so the false below means it was ignored and not
    // merely late.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    dc::hdevice_descriptor_t d;
    EXPECT_FALSE(finder.check_once(d));  // the query itself: ignored
    device.announce_to(port);
    // The ignored query must not block the queue for a real announcement behind it.
    ASSERT_TRUE(poll_once(finder, d));
    EXPECT_EQ(d.friendly_name, "Living Room");
}

TEST(network_finder, unavailable_short_and_long_datagrams) {
    fake_network_device device({"Kitchen", "HM12", "SN7", 1});
    dc::network_device_finder finder(1, loopback(device.udp_port()));
    const auto port = finder.local_port();
    dc::hdevice_descriptor_t d;

    // Sent without a query: the finder accepts announcements that it did not ask for.
    device.announce_to(port);
    ASSERT_TRUE(poll_once(finder, d));
    EXPECT_TRUE(d.unavailable);

    const std::string a = fake_network_device::announcement({"Hall", "HM15", "SN8", 0}, 4000);
    // One byte less than a record. It is sent first, so the finder has to get past it to reach the
    // good one.
    device.send_datagram(port, a.substr(0, 63));
    device.send_datagram(port, a + "trailing bytes");
    ASSERT_TRUE(poll_once(finder, d));  // the short one is skipped, the long one is cut to 64
    EXPECT_EQ(d.friendly_name, "Hall");
    EXPECT_EQ(d.port, 4000);
}

TEST(network_finder, suspend_drops_the_socket_and_it_comes_back_on_demand) {
    fake_network_device device;
    dc::network_device_finder finder(1, loopback(device.udp_port()));
    EXPECT_NE(finder.local_port(), 0);
    finder.suspend();
    // Port 0 means that no socket is open.
    EXPECT_EQ(finder.local_port(), 0);
    // Sending reopens the socket, and the device's answer must find its way to the new one, whose
    // port the system may have chosen differently.
    finder.send_discovery();
    EXPECT_NE(finder.local_port(), 0);
    dc::hdevice_descriptor_t d;
    EXPECT_TRUE(poll_once(finder, d));
}

TEST(network_finder, a_taken_port_fails_construction_with_the_bind_step) {
    dc::network_device_finder first(1, loopback(qor::test::free_udp_port()));
    auto config = loopback(qor::test::free_udp_port());
    // Takes the port the first finder really holds; its configured port is 0 and would never
    // clash.
    config.bind_port = first.local_port();
    try {
        dc::network_device_finder second(1, config);
        ADD_FAILURE();
    } catch (const dc::dc_exception& e) {
        EXPECT_STREQ(e.name, "bind");
        EXPECT_STREQ(e.what(), std::strerror(EADDRINUSE));
    }
}

TEST(network_finder, application_defaults_are_the_broadcast_exchange) {
    // Only the configuration is built, so the test sends no real broadcast. Equal ports for
    // listening and sending mean that a finder also hears its own queries.
    const dc::network_discovery_config c;
    EXPECT_EQ(c.bind_address, "0.0.0.0");
    EXPECT_EQ(c.bind_port, 14999);
    EXPECT_EQ(c.broadcast_address, "255.255.255.255");
    EXPECT_EQ(c.broadcast_port, 14999);
}
