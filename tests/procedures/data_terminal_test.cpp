/*
 * Exercises the terminal procedure's read loop and its sends, over a real TCP connection to a fake
 * device and over a connection that fails on demand. Received bytes are collected in chunks, while
 * errors, completed sends and the cancellation go into a journal whose order the tests compare. A
 * failed send is error 0; a lost, closed or unexpectedly failing connection is error 1. After
 * either error the procedure waits for resume(), which in the error 1 cases also brings a
 * reconnect. Each test ends by cancelling and waiting for the journal to confirm it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "pals/common/discovery_and_connection/network_device_connection.h"
#include "procedures/data_terminal_proc.h"
#include "support/fakes/fake_network_device.h"
#include "support/log_capture.h"
#include "support/fakes/test_dispatcher.h"
#include "support/tool_test_support.h"

namespace qor {
namespace {

static const bool capture = test::install_log_capture();

namespace dc = mini_pals::discovery_and_connection;

// A connection whose writes fail and whose reads find nothing; it may start closed.
class broken_connection : public dc::device_connection {
public:
    dc::hdevice_descriptor_t getInfo() override { return {}; }
    // Throws the transport's own exception type, unlike the runtime_error in readBytes, so the two
    // failure paths can be tested apart.
    std::size_t sendBytes(void const*, std::size_t) override { throw dc::dc_exception("broken pipe", "send"); }
    std::size_t readBytes(void*, std::size_t, std::chrono::milliseconds) override {
        // Counted before the fault is thrown, so a failed read counts too.
        ++reads;
        if (read_faults > 0) {
            --read_faults;
            throw std::runtime_error("driver fault");
        }
        // Gives an idle read loop a short pause in place of a busy spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    }
    bool is_open() override { return open; }
    void close(dc::device_connection_interruption_hook&) override { open = false; }
    void reconnect(dc::device_connection_interruption_hook&) override {
        ++reconnects;
        open = true;
    }
    // These members are atomic because the test looks at them while the procedure is using the
    // connection.
    std::atomic<bool> open{true};
    std::atomic<int> reads{0};
    // The next n reads throw something that is no transport error.
    std::atomic<int> read_faults{0};
    std::atomic<int> reconnects{0};
};

class data_terminal_test : public ::testing::Test {
protected:
    // Stores the holder in the fixture and turns the procedure's two outcome callbacks into
    // journal entries such as "error 1" and "canceled".
    std::unique_ptr<data_terminal_proc> build(std::shared_ptr<dc::device_connection> c) {
        holder = test::make_holder(&dispatcher, nullptr, std::move(c));
        return data_terminal_proc::build_data_terminal_proc(
            holder, [this](data_terminal_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); });
    }
    std::function<void(std::string)> collect() {
        return [this](std::string s) {
            std::lock_guard<std::mutex> lock(text_mutex);
            chunks.push_back(std::move(s));
        };
    }
    // Joins the chunks under the lock, so the result is a consistent snapshot even while more text
    // is arriving.
    std::string received() {
        std::lock_guard<std::mutex> lock(text_mutex);
        std::string all;
        for (auto& c : chunks) all += c;
        return all;
    }

    test::test_dispatcher dispatcher;
    test::tool_journal events;
    std::shared_ptr<connection_holder> holder;
    // Guards chunks, which monitoring appends to while the test reads it.
    std::mutex text_mutex;
    std::vector<std::string> chunks;
};

// Connects over loopback to whichever port the fake device is listening on.
std::shared_ptr<dc::device_connection> connect_to(test::fake_network_device& fake) {
    dc::hdevice_descriptor_t d;
    d.path = "127.0.0.1";
    d.port = fake.tcp_port();
    dc::device_connection_interruption_hook hook;
    return std::make_shared<dc::network_device_connection>(d, hook);
}

TEST_F(data_terminal_test, echo_server_bytes_arrive_in_chunks_and_typed_text_goes_unchanged) {
    test::fake_network_device fake;
    // The fake hands over requests without their semicolon, so the echo puts it back.
    fake.set_responder([](const std::string& r) { return std::vector<test::reply_chunk>{{r + ";"}}; });
    auto p = build(connect_to(fake));
    p->start_monitoring(collect());
    // The burst is unsolicited and needs an accepted connection to travel on.
    ASSERT_TRUE(test::eventually([&] { return fake.connections_accepted() == 1; }));

    std::string burst;
    // The pattern repeats every 251 bytes, which does not divide 1024. Full chunks would start at
    // values 0, 20 and 40, so a lost or swapped chunk changes the text.
    for (int i = 0; i < 3000; ++i) burst.push_back(static_cast<char>(i % 251));  // zero bytes among them
    fake.send_unsolicited(burst);
    ASSERT_TRUE(test::eventually([&] { return received().size() >= 3000; }));
    {
        std::lock_guard<std::mutex> lock(text_mutex);
        // With at most 1024 bytes per chunk, 3000 bytes need at least three: 1024 + 1024 + 952.
        EXPECT_GE(chunks.size(), 3u);
        for (auto& c : chunks) EXPECT_LE(c.size(), 1024u);
    }
    EXPECT_EQ(received(), burst);

    p->send("IDS?;VOL?;", [this] { events.add("sent"); });
    ASSERT_TRUE(events.wait_for("sent"));
    // The ten extra bytes are the echoes of two five-character requests.
    ASSERT_TRUE(test::eventually([&] { return received().size() >= 3000 + 10; }));
    EXPECT_EQ(received().substr(3000), "IDS?;VOL?;");
    EXPECT_EQ(fake.requests(), (std::vector<std::string>{"IDS?", "VOL?"}));

    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    EXPECT_EQ(events.get(), (std::vector<std::string>{"sent", "canceled"}));
}

TEST_F(data_terminal_test, a_dropped_connection_reports_error_1_then_reconnects) {
    test::fake_network_device fake;
    auto p = build(connect_to(fake));
    p->start_monitoring(collect());
    ASSERT_TRUE(test::eventually([&] { return fake.connections_accepted() == 1; }));
    fake.drop_connection();
    ASSERT_TRUE(events.wait_for("error 1"));
    EXPECT_TRUE(test::log_contains("connection->readBytes() failed with error:"));
    p->resume();
    // The second accepted connection is the reconnect. Waiting for it keeps the next unsolicited
    // text from being sent before there is a connection to carry it.
    ASSERT_TRUE(test::eventually([&] { return fake.connections_accepted() == 2; }));
    fake.send_unsolicited("back;");
    ASSERT_TRUE(test::eventually([&] { return received() == "back;"; }));
    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    EXPECT_EQ(events.get(), (std::vector<std::string>{"error 1", "canceled"}));
}

TEST_F(data_terminal_test, a_failed_send_logs_the_length_but_never_the_text) {
    test::clear_captured_log();
    auto c = std::make_shared<broken_connection>();
    auto p = build(c);
    bool called = false;
    p->send("first", [&] { called = true; });
    // Both sends are queued before monitoring starts. The "8 bytes" in the log below is the length
    // of this text, which shows that the first was not the one attempted.
    p->send("SPC4711;", [this] { events.add("sent"); });  // replaces the first
    p->start_monitoring(collect());
    ASSERT_TRUE(events.wait_for("error 0"));
    EXPECT_TRUE(test::log_contains("connection->sendBytes(8 bytes) failed with error: broken pipe"));
    for (const auto& line : test::captured_log()) {
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
        EXPECT_EQ(line.find("first"), std::string::npos) << line;
    }
    p->resume();
    ASSERT_TRUE(test::eventually([&] { return c->reads.load() > 0; }));  // the loop goes on
    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    // Destroying the procedure and draining the dispatcher gives any late callback its chance to
    // run before the test asserts that none did. It also ends the use of the local flag captured
    // by reference.
    p.reset();
    dispatcher.drain();
    EXPECT_FALSE(called);
    // No "sent" entry appears: a send that failed does not report completion.
    EXPECT_EQ(events.get(), (std::vector<std::string>{"error 0", "canceled"}));
}

// A failure nobody foresaw leaves the connection in doubt: error 1 while the task still runs,
// and the user's retry reconnects and reading goes on.
TEST_F(data_terminal_test, an_unforeseen_read_failure_is_error_1_and_a_retry_reconnects) {
    auto c = std::make_shared<broken_connection>();
    // Set before the procedure exists, so the very first read is the one that throws.
    c->read_faults = 1;
    auto p = build(c);
    p->start_monitoring(collect());
    ASSERT_TRUE(events.wait_for("error 1"));
    EXPECT_TRUE(test::log_contains("driver fault"));
    // Taken while the procedure waits for the retry, so any higher count later comes from reading
    // after resume().
    const int reads = c->reads.load();
    p->resume();
    ASSERT_TRUE(test::eventually([&] { return c->reads.load() > reads; }));
    EXPECT_EQ(c->reconnects.load(), 1);
    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    EXPECT_EQ(events.get(), (std::vector<std::string>{"error 1", "canceled"}));
}

TEST_F(data_terminal_test, a_connection_closed_at_start_reports_error_1_before_reading) {
    auto c = std::make_shared<broken_connection>();
    c->open = false;
    auto p = build(c);
    p->start_monitoring(collect());
    ASSERT_TRUE(events.wait_for("error 1"));
    // No read at all means the closed state was noticed beforehand, not through a failing read.
    EXPECT_EQ(c->reads.load(), 0);
    p->resume();
    ASSERT_TRUE(test::eventually([&] { return c->reads.load() > 0; }));
    EXPECT_EQ(c->reconnects.load(), 1);
    EXPECT_TRUE(p->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
}

}  // namespace
}  // namespace qor
