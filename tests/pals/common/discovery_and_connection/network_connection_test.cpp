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
        dc::network_device_connection c(to(1, "not an address"), hook);
        ADD_FAILURE();
    } catch (const dc::dc_exception& e) {
        EXPECT_STREQ(e.name, "inet_aton");
    }
}

TEST(network_connection, a_pending_connect_abandoned_through_the_hook_fails_at_once) {
    qor::test::full_backlog_listener listener;
    ASSERT_TRUE(listener.saturated()) << "could not make a connect pend on loopback";
    std::promise<std::function<void()>> registered;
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
    ASSERT_EQ(cancel_future.wait_for(10s), std::future_status::ready);
    auto cancel = cancel_future.get();
    cancel();
    ASSERT_EQ(attempt.wait_for(10s), std::future_status::ready) << "the cancel did not end the wait";
    EXPECT_EQ(attempt.get(), "connect: timeout while connecting");
    EXPECT_TRUE(cleared);
    cancel();  // a late second call is harmless
}

TEST(network_connection, a_short_send_goes_on_with_the_remainder) {
    fake_network_device device;
    std::atomic<std::size_t> received{0};
    // A device that takes everything and answers nothing; its reads drain the socket while
    // the sender waits for room.
    device.set_responder([&](const std::string& r) {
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

TEST(network_connection, a_dropped_peer_is_reported_and_reconnect_opens_again) {
    fake_network_device device;
    device.set_responder(fake_network_device::key_value({{"PWR", "1"}}));
    dc::device_connection_interruption_hook hook;
    dc::network_device_connection c(to(device.tcp_port()), hook);
    for (int i = 0; i < 200 && device.connections_accepted() == 0; ++i) std::this_thread::sleep_for(5ms);
    device.drop_connection();
    try {
        for (int i = 0; i < 100; ++i) {
            char buf[16];
            c.readBytes(buf, sizeof buf, 50ms);
        }
        ADD_FAILURE() << "no disconnect seen";
    } catch (const dc::dc_exception& e) {
        EXPECT_STREQ(e.what(), "Peer disconnected");
        EXPECT_STREQ(e.name, "recv");
    }
    c.reconnect(hook);
    EXPECT_TRUE(c.is_open());
    c.sendBytes("PWR?;", 5);
    EXPECT_EQ(read_some(c, 5), "PWR1;");

    c.close(hook);
    EXPECT_FALSE(c.is_open());
    EXPECT_EQ(c.getInfo().port, device.tcp_port());
    try {
        c.sendBytes("X;", 2);
        ADD_FAILURE();
    } catch (const dc::dc_exception& e) {
        EXPECT_STREQ(e.name, "Socket::check");
    }
}

TEST(network_connection, a_failed_reconnect_leaves_it_closed) {
    auto device = std::make_unique<fake_network_device>();
    const auto port = device->tcp_port();
    dc::device_connection_interruption_hook hook;
    dc::network_device_connection c(to(port), hook);
    device.reset();
    EXPECT_THROW(c.reconnect(hook), dc::dc_exception);
    EXPECT_FALSE(c.is_open());
    EXPECT_EQ(c.getInfo().port, port);
}
