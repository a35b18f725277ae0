/*
 * Tests a finder that offers a fixed list of simulated devices, and the connections it hands out.
 * check_once fills a descriptor whose port is the device's position in the list, and connect takes
 * that descriptor back to pick the device. Text sent over a connection reaches the device, which
 * answers from its own worker, so the tests read until enough bytes arrive or wait for a cycle.
 * Unread replies belong to the device rather than to one connection, and closing, reconnecting or
 * destroying a connection resets the device.
 */
#include "simulator/shim_finder.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pals/common/discovery_and_connection/make_finder.h"
#include "shim_test_helpers.h"
#include "simulator/device_shim_ozb.h"
#include "simulator/shim_connection.h"
#include "support/temp_folder.h"
#include "support/fakes/test_shim.h"

namespace qor::device_shim {
namespace {

using test::read_at_least;

// The three identity fields differ by prefix, so a test notices if the finder mixes them up: "d1"
// gives the friendly name "d1", the model "M-d1" and the serial number "S-d1".
std::shared_ptr<device_shim> make_named(const std::string& name, const std::string& path = "") {
    nlohmann::json state = {{KEY_FRIENDLY_NAME, name},
                            {KEY_MODEL_NAME, "M-" + name},
                            {KEY_SERIAL_NUMBER, "S-" + name}};
    return std::make_shared<test::test_shim>(path, std::istringstream(state.dump()));
}

// Names follow the index, starting at "d0", so a test can work out the expected name from the
// position a descriptor reports.
std::vector<std::shared_ptr<device_shim>> make_devices(std::size_t n) {
    std::vector<std::shared_ptr<device_shim>> devices;
    for (std::size_t i = 0; i < n; ++i) {
        devices.push_back(make_named("d" + std::to_string(i)));
    }
    return devices;
}

TEST(shim_finder, reports_one_device_per_call_starting_with_the_second) {
    shim_finder finder(make_devices(3));
    std::vector<int> positions;
    // Five calls on three devices run past the end of the list, which shows the wrap from position
    // 2 back to 0. The descriptor is new in each round, so no value can be left over from the
    // round before.
    for (int i = 0; i < 5; ++i) {
        dc::hdevice_descriptor_t d;
        ASSERT_TRUE(finder.check_once(d));
        positions.push_back(d.port);
        EXPECT_EQ(d.friendly_name, "d" + std::to_string(d.port));
        EXPECT_EQ(d.code_name, "M-d" + std::to_string(d.port));
        EXPECT_EQ(d.serial_number, "S-d" + std::to_string(d.port));
        EXPECT_EQ(d.finder_index, 0u);
        EXPECT_FALSE(d.unavailable);
        EXPECT_EQ(d.path, "demo mode");
        EXPECT_EQ(d.connection_type, dc::connection_type::demo);
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST(shim_finder, a_single_device_is_reported_at_every_call) {
    shim_finder finder(make_devices(1));
    for (int i = 0; i < 3; ++i) {
        dc::hdevice_descriptor_t d;
        ASSERT_TRUE(finder.check_once(d));
        EXPECT_EQ(d.port, 0);
    }
}

TEST(shim_finder, an_empty_list_reports_nothing_and_leaves_the_descriptor) {
    shim_finder finder({});
    dc::hdevice_descriptor_t d;
    d.path = "untouched";
    EXPECT_FALSE(finder.check_once(d));
    EXPECT_EQ(d.path, "untouched");
    // Nothing has set this field, so network is what a fresh descriptor starts with; a finder that
    // filled in its kind before noticing the empty list would show here as demo.
    EXPECT_EQ(d.connection_type, dc::connection_type::network);
    // No result is checked: with no devices these two calls just have to return without throwing.
    finder.suspend();
    finder.send_discovery();
}

TEST(shim_finder, an_empty_entry_makes_its_call_return_false) {
    auto devices = make_devices(3);
    devices[2] = nullptr;
    shim_finder finder(devices);
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) {
        dc::hdevice_descriptor_t d;
        answers.push_back(finder.check_once(d));
    }
    // The calls visit positions 1, 2, 0, 1, 2, 0. The empty entry at 2 uses up its turn and gives
    // false instead of being skipped, so one false answer does not mean that there are no devices.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, true, false, true}));
}

TEST(shim_finder, connect_refuses_positions_outside_the_list_or_without_a_device) {
    auto devices = make_devices(3);
    devices[1] = nullptr;
    shim_finder finder(devices);
    dc::device_connection_interruption_hook hook;
    // Port 1 is inside the list but has no device, 3 is the first position past the end, and 65535
    // is the largest value the type holds.
    for (std::uint16_t port : {std::uint16_t{1}, std::uint16_t{3}, std::uint16_t{65535}}) {
        dc::hdevice_descriptor_t d;
        d.port = port;
        try {
            finder.connect(d, hook);
            // This records the failure without leaving the test, so the remaining ports are still
            // tried.
            ADD_FAILURE() << "no failure for port " << port;
        } catch (const dc::dc_exception& e) {
            EXPECT_STREQ(e.what(), "Invalid shim path");
            EXPECT_STREQ(e.name, "connect");
        }
    }
}

TEST(shim_finder, is_the_demo_slot_of_make_finder) {
    auto finder = dc::make_finder({AppConnection::demo},
                                  std::make_shared<shim_finder>(make_devices(2)));
    std::vector<int> positions;
    for (int i = 0; i < 3; ++i) {
        dc::hdevice_descriptor_t d;
        ASSERT_TRUE(finder->check_once(d));
        positions.push_back(d.port);
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 0, 1}));

    // The fourth call wraps again to position 0, so the connection below leads to "d0" and the
    // expected reply is "__friendly_named0;".
    dc::hdevice_descriptor_t d;
    ASSERT_TRUE(finder->check_once(d));
    dc::device_connection_interruption_hook hook;
    auto connection = finder->connect(d, hook);
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->is_open());
    EXPECT_EQ(connection->getInfo().port, d.port);
    const std::string query = "__friendly_name?;";
    EXPECT_EQ(connection->sendBytes(query.data(), query.size()), query.size());
    const std::string expected = "__friendly_name" + d.friendly_name + ";";
    char buffer[64];
    std::string got;
    // The reply may come late or in pieces, so up to 50 reads of 100 ms are joined, which limits
    // the wait to about five seconds.
    for (int i = 0; i < 50 && got.size() < expected.size(); ++i) {
        got.append(buffer, connection->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(100)));
    }
    EXPECT_EQ(got, expected);
}

TEST(shim_finder, without_the_demo_kind_make_finder_leaves_the_slot_empty) {
    // The same finder would answer true if asked directly, so the false below shows that
    // make_finder left it out because its kind was not listed.
    auto finder = dc::make_finder({}, std::make_shared<shim_finder>(make_devices(2)));
    dc::hdevice_descriptor_t d;
    EXPECT_FALSE(finder->check_once(d));
}

class shim_connection_test : public qor::test::temp_folder_test {
protected:
    // Replaces finder_ with one that holds just this device, so the descriptor leads to position
    // 0. The finder stays in the fixture, which lets a test ask it for a further connection to the
    // same device.
    std::shared_ptr<dc::device_connection> open(std::shared_ptr<device_shim> device) {
        finder_ = std::make_unique<shim_finder>(std::vector<std::shared_ptr<device_shim>>{device});
        dc::hdevice_descriptor_t d;
        // ASSERT_TRUE cannot be used here, because it returns without a value and this method must
        // return a connection.
        EXPECT_TRUE(finder_->check_once(d));
        return finder_->connect(d, hook_);
    }
    std::string read_all(dc::device_connection& c, std::size_t count) {
        std::string got;
        char buffer[256];
        const auto deadline = std::chrono::steady_clock::now() + test::REPLY_PATIENCE;
        // May return more than count bytes, since a read takes whatever has arrived. When patience
        // runs out the text is short or empty, and the caller's comparison then fails.
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            got.append(buffer, c.readBytes(buffer, sizeof buffer, std::chrono::milliseconds(100)));
        }
        return got;
    }
    void send(dc::device_connection& c, const std::string& text) {
        EXPECT_EQ(c.sendBytes(text.data(), text.size()), text.size());
    }

    std::unique_ptr<shim_finder> finder_;
    dc::device_connection_interruption_hook hook_;
};

TEST_F(shim_connection_test, a_short_buffer_reads_a_reply_in_parts) {
    test::manual_clock clock;
    auto sub = std::make_shared<device_shim_ozb>("", OZB_SELCOURT, std::istringstream("{}"),
                                                 clock.function());
    auto c = open(sub);
    send(*c, "VOL?;");
    char three[3];
    std::size_t n = 0;
    const auto deadline = std::chrono::steady_clock::now() + test::REPLY_PATIENCE;
    // Stops at the first read that brings anything. The whole reply is "VOL-30;", so a three-byte
    // buffer takes "VOL" and must leave the other four bytes for the next read.
    while (n == 0 && std::chrono::steady_clock::now() < deadline) {
        n = c->readBytes(three, sizeof three, std::chrono::milliseconds(100));
    }
    EXPECT_EQ(std::string(three, n), "VOL");
    char rest[16];
    // A timeout of zero is enough because the rest of the reply is already waiting; the read after
    // it finds nothing more.
    EXPECT_EQ(std::string(rest, c->readBytes(rest, sizeof rest, std::chrono::milliseconds(0))),
              "-30;");
    EXPECT_EQ(c->readBytes(rest, sizeof rest, std::chrono::milliseconds(0)), 0u);
}

TEST_F(shim_connection_test, close_and_reconnect_drop_unread_replies_and_reset) {
    auto device = std::make_shared<test::test_shim>("", std::istringstream("{}"));
    auto c = open(device);
    send(*c, "VOL-5;VOL?;");
    // The replies must exist before the connection is closed. Without this wait the empty read
    // below could pass merely because the device had not answered yet.
    device->wait_for_cycle();
    c->close(hook_);
    EXPECT_FALSE(c->is_open());
    char buffer[32];
    EXPECT_EQ(c->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(0)), 0u);
    // A closed connection still feeds the device; the reset put "VOL" back.
    send(*c, "VOL?;");
    EXPECT_EQ(read_all(*c, 7), "VOL-30;");
    send(*c, "VOL-6;VOL?;");
    device->wait_for_cycle();
    c->reconnect(hook_);
    EXPECT_TRUE(c->is_open());
    EXPECT_EQ(c->readBytes(buffer, sizeof buffer, std::chrono::milliseconds(0)), 0u);
    // One reset comes from close and one from reconnect; opening the connection and sending to it
    // add none.
    EXPECT_EQ(device->resets, 2);
    EXPECT_EQ(c->getInfo().path, "demo mode");
}

TEST_F(shim_connection_test, destroying_the_connection_saves_and_resets_the_device) {
    const std::string path = (tmp / "dev_demo.json").string();
    auto device = std::make_shared<test::test_shim>(path, std::istringstream("{}"));
    {
        auto c = open(device);
        send(*c, "QORCLS3;");
        // Waiting for the ";" that answers the setting makes sure the device has taken the value
        // before the connection goes and the state is saved.
        EXPECT_EQ(read_all(*c, 1), ";");
    }
    const auto saved = nlohmann::json::parse(qor::test::read_file(path));
    EXPECT_EQ(saved["QORCLS"], "3");
    EXPECT_EQ(device->resets, 1);

    // Even with nothing changed the file is written.
    std::filesystem::remove(path);
    { auto c = open(device); }
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(shim_connection_test, several_connections_share_the_device) {
    auto device = std::make_shared<test::test_shim>("", std::istringstream("{}"));
    auto first = open(device);
    dc::hdevice_descriptor_t d = first->getInfo();
    // The descriptor comes from the first connection, which shows that getInfo returns enough to
    // connect again.
    auto second = finder_->connect(d, hook_);
    send(*first, "VOL-8;");
    // The second connection takes the answer to what the first one sent. It also has to be read
    // before the next exchange, or the ";" would stand in front of "VOL-8;".
    EXPECT_EQ(read_all(*second, 1), ";");
    send(*second, "VOL?;");
    EXPECT_EQ(read_all(*first, 6), "VOL-8;");
}

}  // namespace
}  // namespace qor::device_shim
