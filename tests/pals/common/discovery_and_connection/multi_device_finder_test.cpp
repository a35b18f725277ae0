/*
 * Drives the finder that make_finder assembles from several transports, using a scripted transport
 * that counts its calls and, for the network slot, a real finder bound to loopback. The tests
 * follow a call from the combined finder down to its slots: which slots get filled, how check_once
 * shares its turns among them, how suspend and send_discovery reach them, and how connect picks
 * one by finder_index. The scripted objects stay reachable through shared pointers, so a test can
 * read their counters or make one fail after the finder was built. The last test covers the table
 * of BLE model codes.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <thread>

#include "pals/common/discovery_and_connection/ble_uids.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "pals/common/discovery_and_connection/network_device_finder.h"
#include "support/fakes/fake_network_device.h"

namespace dc = qor::mini_pals::discovery_and_connection;
using qor::AppConnection;

namespace {

// A transport that reports the devices of its list, one per call, in turn, forever (or once
// each, when `once`), and counts what was asked of it.
class list_finder : public dc::device_finder {
public:
    // The index is stamped into reported descriptors and should equal the slot the finder sits in,
    // because connect is routed by it. An empty list makes a transport that never reports
    // anything.
    list_finder(std::size_t index, std::vector<std::string> names, bool once = false)
        : index_(index), names_(std::move(names)), once_(once) {}
    void suspend() override { ++suspends; }
    void send_discovery() override {
        ++discoveries;
        if (fail) throw dc::dc_exception("bus gone", "send_discovery");
    }
    // next_ only grows and the modulo wraps it: with three names, call five has next_ at 4 and
    // reports name 1. With once set, the calls stop succeeding when next_ reaches the list's size.
    // The test for an empty list must come first, or the modulo would divide by zero.
    bool check_once(dc::hdevice_descriptor_t& out) override {
        ++checks;
        if (names_.empty() || (once_ && next_ >= names_.size())) return false;
        out = dc::hdevice_descriptor_t{};
        out.finder_index = index_;
        out.port = static_cast<std::uint16_t>(next_ % names_.size());
        out.friendly_name = names_[next_ % names_.size()];
        out.connection_type = dc::connection_type::demo;
        ++next_;
        return true;
    }
    std::shared_ptr<dc::device_connection> connect(dc::hdevice_descriptor_t const&,
                                                   dc::device_connection_interruption_hook&) override {
        // The count is all the routing test needs, so no connection object is made.
        ++connects;
        return nullptr;
    }
    int suspends = 0, discoveries = 0, checks = 0, connects = 0;
    // Makes send_discovery throw, but only after the call was counted.
    bool fail = false;

private:
    std::size_t index_;
    std::vector<std::string> names_;
    bool once_;
    std::size_t next_ = 0;
};

dc::finder_config loopback_config() {
    dc::finder_config c;
    c.network.bind_address = "127.0.0.1";
    // Port 0 lets the system choose, so finders of different tests do not fight over one port; the
    // real number is read back with local_port().
    c.network.bind_port = 0;
    c.network.broadcast_address = "127.0.0.1";
    c.network.broadcast_port = qor::test::free_udp_port();
    return c;
}

}  // namespace

TEST(descriptor, defaults) {
    dc::hdevice_descriptor_t d;
    EXPECT_EQ(d.finder_index, 0u);
    EXPECT_FALSE(d.unavailable);
    EXPECT_EQ(d.port, 0u);
    EXPECT_TRUE(d.path.empty() && d.friendly_name.empty() && d.code_name.empty() && d.serial_number.empty());
    // The cast pins the numeric value of the default, so reordering the enumerators would show up
    // here.
    EXPECT_EQ(static_cast<int>(d.connection_type), 2);
}

TEST(make_finder, no_kinds_gives_five_empty_slots) {
    // A simulator is handed over although its kind is not requested; slot 0 must stay empty all
    // the same.
    auto f = dc::make_finder({}, std::make_shared<list_finder>(0, std::vector<std::string>{"a"}), loopback_config());
    auto& multi = dynamic_cast<dc::multi_device_finder&>(*f);
    for (std::size_t i = 0; i < dc::finder_slot_count; ++i) {
        EXPECT_EQ(multi.slot(i), nullptr) << i;
    }
    dc::hdevice_descriptor_t d;
    // With nothing to ask, polling reports no device and the other two calls must simply return.
    EXPECT_FALSE(f->check_once(d));
    f->suspend();
    f->send_discovery();
}

TEST(make_finder, kinds_fill_their_slots_with_matching_finder_indexes) {
    std::vector<std::size_t> built;
    auto config = loopback_config();
    // Records the index handed to the factory. Copies of this lambda share the one vector, so
    // built shows the calls of all three factory settings in order.
    config.usb = [&](std::size_t i) {
        built.push_back(i);
        return std::make_shared<list_finder>(i, std::vector<std::string>{});
    };
    config.hid = config.usb;
    config.bluetooth = config.usb;
    // The usb kind is given twice but leaves two entries in built, not four: a repeated kind
    // builds nothing again. One usb request fills both slot 3 and slot 4.
    auto f = dc::make_finder({AppConnection::usb, AppConnection::usb}, nullptr, config);
    auto& multi = dynamic_cast<dc::multi_device_finder&>(*f);
    EXPECT_EQ(built, (std::vector<std::size_t>{3, 4}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(multi.slot(i), nullptr) << i;
    }
    EXPECT_NE(multi.slot(3), nullptr);
    EXPECT_NE(multi.slot(4), nullptr);

    // The kinds are listed in a different order from the slots, which shows that the position
    // comes from the kind and not from the request.
    auto all = dc::make_finder({AppConnection::network, AppConnection::demo, AppConnection::bluetooth},
                               std::make_shared<list_finder>(0, std::vector<std::string>{"a"}), config);
    auto& m2 = dynamic_cast<dc::multi_device_finder&>(*all);
    EXPECT_NE(m2.slot(0), nullptr);
    EXPECT_NE(m2.slot(1), nullptr);
    EXPECT_NE(m2.slot(2), nullptr);
    EXPECT_EQ(m2.slot(3), nullptr);
}

TEST(multi_finder, a_simulator_with_three_devices_reports_each_in_turn) {
    auto demo = std::make_shared<list_finder>(0, std::vector<std::string>{"a", "b", "c"});
    auto f = dc::make_finder({AppConnection::demo}, demo, loopback_config());
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        dc::hdevice_descriptor_t d;
        // The four empty slots must be passed over within the call; they may not cost the caller a
        // false result.
        ASSERT_TRUE(f->check_once(d));
        seen.push_back(d.friendly_name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

// The simulator has a device ready on every call. If polling began at slot 0 each time, the
// announcement waiting in slot 1 would never be read.
TEST(multi_finder, a_chatty_slot_cannot_starve_the_network) {
    qor::test::fake_network_device device;
    auto demo = std::make_shared<list_finder>(0, std::vector<std::string>{"sim"});
    auto f = dc::make_finder({AppConnection::demo, AppConnection::network}, demo, loopback_config());
    auto& multi = dynamic_cast<dc::multi_device_finder&>(*f);
    auto& net = dynamic_cast<dc::network_device_finder&>(*multi.slot(1));
    // The finder was bound to port 0, so its actual port has to be asked for before the device can
    // announce itself there.
    device.announce_to(net.local_port());
    // Give the datagram time to arrive: it is on loopback, but in another socket's queue.
    bool found = false;
    for (int attempt = 0; attempt < 200 && !found; ++attempt) {
        // Two calls make one round over the two filled slots, so once the datagram is there one of
        // them must deliver it.
        for (int call = 0; call < 2 && !found; ++call) {
            dc::hdevice_descriptor_t d;
            // This holds even before the datagram arrives, since a network slot with nothing to
            // say must give way to the simulator within the same call.
            ASSERT_TRUE(f->check_once(d));
            found = d.connection_type == dc::connection_type::network;
            if (found) {
                EXPECT_EQ(d.finder_index, 1u);
                EXPECT_EQ(d.friendly_name, "Living Room");
            }
        }
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(found);
}

TEST(multi_finder, calls_go_to_every_slot_and_failures_propagate) {
    auto config = loopback_config();
    std::vector<std::shared_ptr<list_finder>> made;
    config.usb = [&](std::size_t i) {
        // Reports its one device a single time, which lets the polls below run dry.
        made.push_back(std::make_shared<list_finder>(i, std::vector<std::string>{"u"}, true));
        return made.back();
    };
    config.hid = config.usb;
    auto demo = std::make_shared<list_finder>(0, std::vector<std::string>{});
    auto f = dc::make_finder({AppConnection::usb, AppConnection::demo}, demo, config);
    f->suspend();
    f->send_discovery();
    EXPECT_EQ(demo->suspends + made[0]->suspends + made[1]->suspends, 3);
    EXPECT_EQ(demo->discoveries + made[0]->discoveries + made[1]->discoveries, 3);
    dc::hdevice_descriptor_t d;
    // The two usb transports give one device each and the simulator has none, so the third poll
    // has gone round all slots in vain.
    EXPECT_TRUE(f->check_once(d));
    EXPECT_TRUE(f->check_once(d));
    EXPECT_FALSE(f->check_once(d));

    // The finder holds this same object, so the flag takes effect inside it.
    made[0]->fail = true;
    EXPECT_THROW(f->send_discovery(), dc::dc_exception);
    EXPECT_EQ(made[1]->discoveries, 1);  // the slot after the failing one was not asked
}

TEST(multi_finder, connect_is_routed_by_index_and_refuses_bad_ones) {
    auto demo = std::make_shared<list_finder>(0, std::vector<std::string>{"a"});
    auto f = dc::make_finder({AppConnection::demo}, demo, loopback_config());
    dc::device_connection_interruption_hook hook;
    dc::hdevice_descriptor_t d;
    d.finder_index = 0;
    f->connect(d, hook);
    EXPECT_EQ(demo->connects, 1);
    // Index 5 lies past the last slot, while 3 and 1 are valid positions with nothing in them; all
    // three must be refused in the same way.
    for (std::size_t index : {5u, 3u, 1u}) {
        d.finder_index = index;
        try {
            f->connect(d, hook);
            ADD_FAILURE() << index;
        } catch (const dc::dc_exception& e) {
            EXPECT_STREQ(e.what(), "Invalid connection index selected");
            EXPECT_STREQ(e.name, "connect");
        }
    }
}

TEST(ble_model_table, rows_carry_the_service_and_distinct_codes) {
    const auto& rows = dc::ble_uids::get_uids_to_model();
    ASSERT_EQ(rows.size(), 27u);
    std::set<std::string> codes;
    for (const auto& [uuid, code] : rows) {
        EXPECT_EQ(uuid, "5461B27B-E747-4867-BB63-6D0397E5FB57");
        codes.insert(code);
    }
    // A set drops duplicates, so 27 entries from 27 rows prove that no code occurs twice.
    EXPECT_EQ(codes.size(), 27u);
    // Equal addresses show that both calls return one shared table rather than a fresh copy.
    EXPECT_EQ(&rows, &dc::ble_uids::get_uids_to_model());
}
