/*
 * Exercises the TCP device connection on loopback, from opening through partial sends to loss of
 * the peer, reconnect and close. The constructor itself connects, so opening failures are caught
 * around the declaration. Errors arrive as dc_exception, with the failing step in name and the
 * reason in what(); an ADD_FAILURE after the call catches the case where nothing was thrown. An
 * interruption hook goes into the constructor, reconnect and close, and one test uses it to
 * abandon a connect from another thread. Most peers are fake devices, but the tests on pending
 * connects and narrow buffers use special listeners.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "pals/common/discovery_and_connection/network_device_connection.h"
#include "support/fakes/fake_network_device.h"

namespace dc = qor::mini_pals::discovery_and_connection;
using qor::test::fake_network_device;
using namespace std::chrono_literals;

namespace {

dc::hdevice_descriptor_t to(std::uint16_t port, std::string path = "127.0.0.1") {
    dc::hdevice_descriptor_t d;
    d.finder_index = 1;
    d.path = std::move(path);
    d.port = port;
    d.friendly_name = "Den";
    return d;
}

// TCP may deliver a reply in pieces, so they are gathered until want bytes are there. A read that
// times out adds nothing; after 100 tries, about five seconds, whatever arrived is returned and
// the caller's comparison fails.
std::string read_some(dc::device_connection& c, std::size_t want) {
    std::string got;
    for (int i = 0; i < 100 && got.size() < want; ++i) {
        char buf[256];
        got.append(buf, c.readBytes(buf, sizeof buf, 50ms));
    }
    return got;
}

// The port of a listener that was closed again: nothing listens there.
std::uint16_t closed_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port makes bind choose a free one, which getsockname then reads back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

}  // namespace

TEST(network_connection, sends_and_reads_bytes) {
    fake_network_device device;
    device.set_responder(fake_network_device::key_value({{"VOL", "-20"}}));
    dc::device_connection_interruption_hook hook;
    dc::network_device_connection c(to(device.tcp_port()), hook);
    EXPECT_TRUE(c.is_open());
    EXPECT_EQ(c.getInfo().friendly_name, "Den");
    EXPECT_EQ(c.sendBytes("VOL?;", 5), 5u);
    EXPECT_EQ(read_some(c, 7), "VOL-20;");
    char buf[16];
    EXPECT_EQ(c.readBytes(buf, sizeof buf, 10ms), 0u);  // a time-out is no failure
}

TEST(network_connection, a_refused_connect_fails_at_once_with_the_pending_error) {
    dc::device_connection_interruption_hook hook;
    try {
        // The expected text is that of the socket's own error, so a refusal must be told apart
        // from a time-out.
        dc::network_device_connection c(to(closed_port()), hook);
        ADD_FAILURE() << "connected to a closed port";
    } catch (const dc::dc_exception& e) {
        EXPECT_STREQ(e.name, "connect");
        EXPECT_STREQ(e.what(), std::strerror(ECONNREFUSED));
    }
}

TEST(network_connection, a_bad_address_fails_with_inet_aton) {
    dc::device_connection_interruption_hook hook;
    try {
        // The text fails while it is being parsed, so the port number plays no part.
        dc::network_device_connection c(to(1, "not an address"), hook);
        ADD_FAILURE();
    } catch (const dc::dc_exception& e) {
        EXPECT_STREQ(e.name, "inet_aton");
    }
}

TEST(network_connection, a_pending_connect_abandoned_through_the_hook_fails_at_once) {
    qor::test::full_backlog_listener listener;
    ASSERT_TRUE(listener.saturated()) << "could not make a connect pend on loopback";
    // Carries the cancel function from the connecting thread to this one. A promise can be set
    // only once, so the hook may register just one cancel per attempt.
    std::promise<std::function<void()>> registered;
    // A plain bool is enough: it is read only after attempt.get(), which orders it after
    // everything the other thread did.
    bool cleared = false;
    dc::device_connection_interruption_hook hook;
    hook.register_cancel = [&](std::function<void()>&& cancel) { registered.set_value(std::move(cancel)); };
    hook.clear_cancel = [&] { cleared = true; };
    auto attempt = std::async(std::launch::async, [&] {
        try {
            dc::network_device_connection c(to(listener.port()), hook);
            return std::string("connected");
        } catch (const dc::dc_exception& e) {
            return std::string(e.name) + ": " + e.what();
        }
    });
    auto cancel_future = registered.get_future();
    // Once this is ready the connection has registered its cancel, so the call below cannot come
    // too early.
    ASSERT_EQ(cancel_future.wait_for(10s), std::future_status::ready);
    auto cancel = cancel_future.get();
    cancel();
    ASSERT_EQ(attempt.wait_for(10s), std::future_status::ready) << "the cancel did not end the wait";
    // An abandoned connect is reported with the same words as one that ran out of time.
    EXPECT_EQ(attempt.get(), "connect: timeout while connecting");
    // The hook must be cleared on the failing path too, or its owner would keep a cancel for an
    // attempt that is over.
    EXPECT_TRUE(cleared);
    cancel();  // a late second call is harmless
}

TEST(network_connection, a_short_send_goes_on_with_the_remainder) {
    fake_network_device device;
    // Atomic because the responder adds to it while the test thread is busy sending.
    std::atomic<std::size_t> received{0};
    // A device that takes everything and answers nothing; its reads drain the socket while
    // the sender waits for room.
    device.set_responder([&](const std::string& r) {
        // The request is passed without its closing semicolon, so one is added back: 1023 + 1
        // bytes, 2048 times, gives the 2097152 bytes sent.
        received += r.size() + 1;
        return std::vector<qor::test::reply_chunk>{};
    });
    dc::device_connection_interruption_hook hook;
    dc::network_device_connection c(to(device.tcp_port()), hook);
    const std::string block = std::string(1023, 'x') + ";";
    std::string big;
    for (int i = 0; i < 2048; ++i) big += block;  // 2 MiB, beyond what one send takes
    EXPECT_EQ(c.sendBytes(big.data(), big.size()), big.size());
    ASSERT_TRUE(device.wait_for_requests(2048, 10s));
    EXPECT_EQ(received.load(), big.size());
}

namespace {

// If fd is not a socket, or has no peer, the call fails and the zeroed address comes back. Its
// family then matches no real address, which the descriptor scan below relies on.
sockaddr_in address_of(int fd, bool peer) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (peer) {
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len);
    } else {
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    }
    return a;
}

bool same(sockaddr_in const& a, sockaddr_in const& b) {
    return a.sin_family == b.sin_family && a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

// A listener whose accepted socket takes little at a time: its receive buffer is as small as
// the system allows.
struct narrow_listener {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    narrow_listener() {
        // Set on the listener before any client connects, because an accepted socket inherits the
        // buffer size from it.
        const int small = 1;  // the system rounds it up to its minimum
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 1);
    }
    ~narrow_listener() { ::close(fd); }
    std::uint16_t port() const { return ntohs(address_of(fd, false).sin_port); }
};

}  // namespace

TEST(network_connection, sends_that_the_socket_takes_only_in_part_go_out_whole_and_in_order) {
    narrow_listener listener;
    dc::device_connection_interruption_hook hook;
    dc::network_device_connection c(to(listener.port()), hook);
    // The constructor has returned, so the handshake is done and accept finds the connection
    // waiting.
    const int accepted = ::accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(accepted, 0);

    // The connection's own socket lives in this process: found by its address, its send
    // buffer is made as small as the system allows, so no send takes more than a few kB.
    const sockaddr_in client = address_of(accepted, true);
    int client_fd = -1;
    // Both ends are compared: the wanted descriptor has the client address as its own and the
    // listener's address as its peer. Numbers that are not open sockets simply do not match.
    for (int fd = 0; fd < 4096 && client_fd < 0; ++fd) {
        if (fd != accepted && same(address_of(fd, false), client) && same(address_of(fd, true), address_of(listener.fd, false)))
            client_fd = fd;
    }
    ASSERT_GE(client_fd, 0) << "the connection's socket was not found";
    const int small = 1;
    ASSERT_EQ(::setsockopt(client_fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
    // The system does not take the requested 1 literally, so the size really in force is read back
    // for the check below.
    int taken = 0;
    socklen_t len = sizeof taken;
    ::getsockopt(client_fd, SOL_SOCKET, SO_SNDBUF, &taken, &len);

    std::string payload(64 * 1024, '\0');
    // The period of 23 does not divide 4096, and the last term shifts the letters from block to
    // block, so a lost or repeated piece changes the text. For example, i = 4096 gives 'a' + 2 +
    // 1, which is 'd'.
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 23 + i / 4096 % 3);
    ASSERT_GT(payload.size(), 4u * static_cast<std::size_t>(taken)) << "the send would not be cut short";

    // A slow reader: nothing is read until the sender has found the socket full.
    auto reader = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(50ms);
        std::string got;
        char buf[4096];
        while (got.size() < payload.size()) {
            const ssize_t n = ::recv(accepted, buf, sizeof buf, 0);
            // An early end or an error leaves got too short and fails the size check instead of
            // looping for ever.
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    });
    std::size_t sent = 0;
    // An exception is turned into a test failure here so that close still runs; otherwise the
    // reader could stay blocked in recv while its future waits for it.
    try {
        sent = c.sendBytes(payload.data(), payload.size());
    } catch (const dc::dc_exception& e) {
        ADD_FAILURE() << e.name << ": " << e.what();
    }
    EXPECT_EQ(sent, payload.size());
    c.close(hook);  // what was taken still goes out; then the reader sees the end
    ASSERT_EQ(reader.wait_for(10s), std::future_status::ready);
    const std::string got = reader.get();
    EXPECT_EQ(got.size(), payload.size());
    // Compared as a bool so that a mismatch does not print two texts of 64 kB.
    EXPECT_TRUE(got == payload) << "the remainder went out out of order or twice";
    ::close(accepted);
}

TEST(network_connection, a_dropped_peer_is_reported_and_reconnect_opens_again) {
    fake_network_device device;
    device.set_responder(fake_network_device::key_value({{"PWR", "1"}}));
    dc::device_connection_interruption_hook hook;
    dc::network_device_connection c(to(device.tcp_port()), hook);
    // A connect can succeed before the device has accepted it, so wait until there is a connection
    // to drop.
    for (int i = 0; i < 200 && device.connections_accepted() == 0; ++i) std::this_thread::sleep_for(5ms);
    device.drop_connection();
    try {
        // Reads that time out return 0 and the loop goes on; the loss of the peer must end it by
        // throwing.
        for (int i = 0; i < 100; ++i) {
            char buf[16];
            c.readBytes(buf, sizeof buf, 50ms);
        }
        ADD_FAILURE() << "no disconnect seen";
    } catch (const dc::dc_exception& e) {
        EXPECT_STREQ(e.what(), "Peer disconnected");
        EXPECT_STREQ(e.name, "recv");
    }
    // The same object connects again from its stored descriptor, and the device's responder is
    // still in place.
    c.reconnect(hook);
    EXPECT_TRUE(c.is_open());
    c.sendBytes("PWR?;", 5);
    EXPECT_EQ(read_some(c, 5), "PWR1;");

    c.close(hook);
    EXPECT_FALSE(c.is_open());
    // Closing gives up the socket but not the descriptor.
    EXPECT_EQ(c.getInfo().port, device.tcp_port());
    try {
        c.sendBytes("X;", 2);
        ADD_FAILURE();
    } catch (const dc::dc_exception& e) {
        // A closed connection is refused by its own check, before any send is tried.
        EXPECT_STREQ(e.name, "Socket::check");
    }
}

TEST(network_connection, a_failed_reconnect_leaves_it_closed) {
    auto device = std::make_unique<fake_network_device>();
    const auto port = device->tcp_port();
    dc::device_connection_interruption_hook hook;
    dc::network_device_connection c(to(port), hook);
    // Destroying the device takes its listener away, so the remembered port has nobody to answer
    // the reconnect.
    device.reset();
    EXPECT_THROW(c.reconnect(hook), dc::dc_exception);
    // The earlier socket must not survive the failed attempt, while the descriptor does.
    EXPECT_FALSE(c.is_open());
    EXPECT_EQ(c.getInfo().port, port);
}
