/*
 * Exercises Bluetooth LE discovery and connections against a fake central whose peripherals can
 * answer, refuse or stay silent at each step. An advertisement becomes a descriptor, the finder
 * turns that descriptor into a connection, and the connection writes in chunks and reads what
 * notifications deliver. The fixture shares one central and one set of time-outs with the finders
 * it makes. Events from the central arrive asynchronously, so tests flush it before checking their
 * effects. The interval for reporting a device again follows a clock that the tests move by hand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "pals/common/bluetooth/advertised_name.h"
#include "pals/common/bluetooth/bluetooth_device_finder.h"
#include "support/fakes/fake_ble_central.h"

using namespace std::chrono_literals;
using qor::mini_pals::bluetooth::ble_timeouts;
using qor::mini_pals::bluetooth::parse_advertised_name;
using qor::mini_pals::discovery_and_connection::bluetooth_device_finder;
using qor::mini_pals::discovery_and_connection::connection_type;
using qor::mini_pals::discovery_and_connection::dc_exception;
using qor::mini_pals::discovery_and_connection::device_connection;
using qor::mini_pals::discovery_and_connection::device_connection_interruption_hook;
using qor::mini_pals::discovery_and_connection::hdevice_descriptor_t;
using qor::test::fake_ble_central;
using answer = fake_ble_central::answer;

TEST(advertised_name, parsing_table) {
    struct row {
        const char* local_name;
        bool parsed;
        const char* model_code;
        const char* name;
    };
    // The text is split at the first separator, and a second one ends the name. Leading spaces of
    // the name are dropped but trailing ones are kept, and a missing model code still parses as
    // long as a separator is there.
    const row rows[] = {
        {"HM8|  Living room |extra", true, "HM8", "Living room "},
        {"HM8|Den", true, "HM8", "Den"},
        {"HM8|", true, "HM8", ""},
        {"|name", true, "", "name"},
        {"HM8 Den", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.local_name);
        const auto p = parse_advertised_name(r.local_name);
        ASSERT_EQ(p.has_value(), r.parsed);
        // The assertion above only compares presence with the row, so rows that must not parse
        // have nothing to look into.
        if (p) {
            EXPECT_EQ(p->model_code, r.model_code);
            EXPECT_EQ(p->name, r.name);
        }
    }
    EXPECT_EQ(qor::mini_pals::bluetooth::service_uuid_for_model("T55K"), "5461B27B-E747-4867-BB63-6D0397E5FB57");
    EXPECT_EQ(qor::mini_pals::bluetooth::service_uuid_for_model("hm8"), "");
}

namespace {

// A clock the test moves by hand.
struct manual_clock {
    // Atomic, so the time can be read from another thread while the test moves it.
    std::atomic<std::int64_t> ms{1000000};
    std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load()));
    }
};

class ble_test : public ::testing::Test {
protected:
    // Limits of 300 ms let the silent steps fail quickly. The clock function holds a pointer to
    // the fixture, so finders using it must be gone before the fixture is; the tests keep theirs
    // as locals.
    ble_test() {
        timeouts.connect = 300ms;
        timeouts.disconnect = 300ms;
        timeouts.setup_step = 300ms;
        timeouts.write = 300ms;
        timeouts.now = [this] { return clock.now(); };
    }
    // Uses the central and time-outs as they are at the time of the call, so a test that changes
    // either has to do so first. The 2 is the index that comes back in each descriptor.
    std::unique_ptr<bluetooth_device_finder> make_finder() {
        return std::make_unique<bluetooth_device_finder>(2, central, timeouts);
    }
    std::vector<hdevice_descriptor_t> reports(bluetooth_device_finder& f) {
        // Without this, advertisements still under way could be missed and the list would come out
        // short.
        central->flush();
        std::vector<hdevice_descriptor_t> out;
        hdevice_descriptor_t d;
        while (f.check_once(d)) {
            out.push_back(d);
            // Each report is read into a fresh descriptor, so no field can survive from the one
            // before.
            d = {};
        }
        return out;
    }
    hdevice_descriptor_t found(bluetooth_device_finder& f, const std::string& id, const std::string& name) {
        central->advertise(id, name);
        auto r = reports(f);
        // A failed EXPECT does not stop the test, so the return below must also cope with an empty
        // list.
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? hdevice_descriptor_t{} : r.front();
    }

    manual_clock clock;
    ble_timeouts timeouts;
    std::shared_ptr<fake_ble_central> central = std::make_shared<fake_ble_central>();
    device_connection_interruption_hook hook;
};

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST_F(ble_test, discovery_reports_supported_peripherals_once_per_advertisement) {
    auto finder = make_finder();
    finder->send_discovery();
    EXPECT_EQ(central->scan_filter(), std::vector<std::string>{"1800"});

    // The same advertisement twice before a poll gives one report, not two.
    central->advertise("AA:01", "HM8|  Den sub |v2");
    central->advertise("AA:01", "HM8|  Den sub |v2");
    central->advertise("AA:02", "NOTOURS|Other");
    // Neither this one nor the peripheral without a name takes a record number; otherwise AA:05
    // would not get port 2.
    central->advertise("AA:03", "no separator");
    central->advertise("AA:04", std::nullopt);
    central->advertise("AA:05", "T55K|Pair");
    const auto r = reports(*finder);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].port, 0u);
    EXPECT_EQ(r[0].friendly_name, "Den sub ");
    EXPECT_EQ(r[0].code_name, "HM8");
    EXPECT_EQ(r[0].serial_number, "AA:01");
    EXPECT_EQ(r[0].path, "BTLE: 5461B27B-E747-4867-BB63-6D0397E5FB57");
    EXPECT_EQ(r[0].finder_index, 2u);
    EXPECT_EQ(r[0].connection_type, connection_type::bluetooth);
    // AA:02 got a record (number 1) but is never reported; AA:05 is the third seen.
    EXPECT_EQ(r[1].port, 2u);
    // Reading a report removes it, and nothing has been advertised since.
    EXPECT_TRUE(reports(*finder).empty());
    finder->suspend();
    EXPECT_FALSE(central->is_scanning());
}

TEST_F(ble_test, an_unknown_model_code_leaves_a_pending_report_as_it_was) {
    auto finder = make_finder();
    central->advertise("AA:01", "HM8|Den");
    // Arrives while the first report still waits, so it could overwrite the code, name or path if
    // it were not ignored.
    central->advertise("AA:01", "NOTOURS|Other");
    const auto r = reports(*finder);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code_name, "HM8");
    EXPECT_EQ(r[0].friendly_name, "Den");
    EXPECT_EQ(r[0].path, "BTLE: 5461B27B-E747-4867-BB63-6D0397E5FB57");
    // Nor does it bring the peripheral back once its report has gone out.
    central->advertise("AA:01", "NOTOURS|Other");
    EXPECT_TRUE(reports(*finder).empty());
}

TEST_F(ble_test, a_connected_peripheral_is_reported_again_after_ten_seconds) {
    auto finder = make_finder();
    const auto d = found(*finder, "AA:01", "HM8|Den");
    auto c = finder->connect(d, hook);
    ASSERT_TRUE(c);
    // The clock has stood still since the advertisement and the connection, both at 1000000 ms. At
    // 1010000 the peripheral is still held back, and at 1010001 it is reported, with no new
    // advertisement needed.
    clock.ms += 10000;
    EXPECT_TRUE(reports(*finder).empty());  // exactly 10 s: not yet
    clock.ms += 1;
    EXPECT_EQ(reports(*finder).size(), 1u);
    // One report for each expired interval, not one for each poll.
    EXPECT_TRUE(reports(*finder).empty());
}

TEST_F(ble_test, writes_in_acknowledged_chunks_and_reads_notifications_in_order) {
    auto finder = make_finder();
    const auto d = found(*finder, "AA:01", "HM8|Den");
    auto c = finder->connect(d, hook);
    ASSERT_TRUE(c && c->is_open());
    EXPECT_EQ(c->getInfo().serial_number, "AA:01");

    const std::string command(45, 'x');
    // The return value is the total over all chunks: 45 bytes go out as 20, 20 and 5.
    EXPECT_EQ(c->sendBytes(command.data(), command.size()), 45u);
    const auto w = central->writes("AA:01");
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].size(), 20u);
    EXPECT_EQ(w[1].size(), 20u);
    EXPECT_EQ(w[2].size(), 5u);

    central->notify("AA:01", "char0008", bytes("abc"));
    central->notify("AA:01", "char000a", bytes("zz"));  // another characteristic: ignored
    central->notify("AA:01", "char0008", bytes("de"));
    central->flush();
    char buffer[8] = {};
    // Notifications join into one stream: "abc" and "de" make five bytes, of which this read takes
    // four across the boundary. The next returns the one byte left although four were asked for,
    // and the last runs out of time and returns 0 without raising.
    EXPECT_EQ(c->readBytes(buffer, 4, 100ms), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(c->readBytes(buffer, 4, 100ms), 1u);
    EXPECT_EQ(buffer[0], 'e');
    EXPECT_EQ(c->readBytes(buffer, 4, 20ms), 0u);
}

TEST_F(ble_test, failures_of_each_step_raise_their_messages) {
    struct row {
        const char* what;
        // Applied to a default peripheral that works, so each row breaks a single step and the
        // message can be traced to it.
        std::function<void(fake_ble_central::gatt&)> edit;
        const char* message;
    };
    const std::vector<row> rows = {
        {"connect silent", [](auto& g) { g.connect = answer::silent; }, "failed to connect to device device"},
        {"connect refused", [](auto& g) { g.connect = answer::fail; }, "failed to connect to device device"},
        {"no service", [](auto& g) { g.services.clear(); }, "Failed to discover services"},
        {"service error", [](auto& g) { g.services_step = answer::fail; }, "Failed to discover services"},
        {"no characteristic", [](auto& g) { g.characteristics.clear(); },
         "Failed to discover characteristics for desired service"},
        {"notify silent", [](auto& g) { g.notify_step = answer::silent; },
         "Failed to enable notificatinos for the desired characteristic"},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets its own peripheral, BB:00 to BB:05, so nothing is left over from an
        // earlier failure.
        const std::string id = "BB:0" + std::to_string(n++);
        fake_ble_central::gatt g;
        r.edit(g);
        // Set before connecting, since these are the answers the connection attempt will meet.
        central->set_gatt(id, g);
        auto finder = make_finder();
        const auto d = found(*finder, id, "HM10|x");
        try {
            finder->connect(d, hook);
            ADD_FAILURE() << "connected";
        } catch (const dc_exception& e) {
            // Every failing step raises the same exception type and name, so only the full message
            // tells them apart.
            EXPECT_STREQ(e.what(), r.message);
            EXPECT_STREQ(e.name, "do_async_action");
        }
    }
}

TEST_F(ble_test, write_errors_and_link_loss) {
    auto finder = make_finder();
    fake_ble_central::gatt g;
    g.write = answer::fail;
    central->set_gatt("AA:01", g);
    auto c = finder->connect(found(*finder, "AA:01", "HM8|Den"), hook);
    const std::string command(30, 'y');
    EXPECT_THROW(c->sendBytes(command.data(), command.size()), dc_exception);
    // 30 bytes would need two chunks, and the failure of the first ends the call.
    EXPECT_EQ(central->writes("AA:01").size(), 1u);  // the rest stays unsent

    // A link loss while a write waits fails it at once, before its time-out.
    g.write = answer::silent;
    central->set_gatt("AA:01", g);
    // With 300 ms the wait could end by itself before the link drops; 60 s leaves the drop as the
    // cause. The first finder was built with the shorter limit, so a new one is needed.
    timeouts.write = 60s;
    auto slow_finder = std::make_unique<bluetooth_device_finder>(2, central, timeouts);
    auto c2 = slow_finder->connect(found(*slow_finder, "AA:01", "HM8|Den"), hook);
    // sendBytes blocks its caller, so the link must be dropped from another thread. One write is
    // on record from the part above, and a second means that the new call has sent its data and is
    // waiting for the answer.
    std::thread dropper([this] {
        while (central->writes("AA:01").size() < 2) {
            std::this_thread::sleep_for(1ms);
        }
        central->drop_link("AA:01");
    });
    try {
        // Five bytes fit into one chunk, so there is just one write for the thread to wait for.
        c2->sendBytes(command.data(), 5);
        ADD_FAILURE() << "write survived a link loss";
    } catch (const dc_exception& e) {
        EXPECT_STREQ(e.what(), "Failed to write data to characteristic");
    }
    // A thread must be joined before its object is destroyed, or the program is terminated.
    dropper.join();

    // A link loss with nothing pending marks the connection closed.
    g.write = answer::ok;
    central->set_gatt("CC:01", g);
    auto c3 = slow_finder->connect(found(*slow_finder, "CC:01", "HM12|Den"), hook);
    central->drop_link("CC:01");
    // The loss is delivered as an event, so is_open may still be true until this returns.
    central->flush();
    EXPECT_FALSE(c3->is_open());
    char b;
    // Reading from a closed connection gives no bytes and does not raise.
    EXPECT_EQ(c3->readBytes(&b, 1, 10ms), 0u);
}

TEST_F(ble_test, close_and_reconnect_run_the_setup_again) {
    auto finder = make_finder();
    auto c = finder->connect(found(*finder, "AA:01", "HM8|Den"), hook);
    c->close(hook);
    EXPECT_FALSE(c->is_open());
    c->reconnect(hook);
    EXPECT_TRUE(c->is_open());
    // One request from the first connection and one from reconnect.
    EXPECT_EQ(central->connect_requests("AA:01"), 2);
    central->notify("AA:01", "char0008", bytes("ok;"));
    char buffer[4];
    // No flush is needed, as the read itself waits for the data. Receiving it shows that
    // notifications were enabled again by the second setup.
    EXPECT_EQ(c->readBytes(buffer, 4, 200ms), 3u);
}

TEST_F(ble_test, releasing_with_an_unconfirmed_disconnect_raises_nothing_and_later_events_are_safe) {
    auto finder = make_finder();
    fake_ble_central::gatt g;
    // The confirmation never comes, so the release has to finish without it.
    g.disconnect = answer::silent;
    central->set_gatt("AA:01", g);
    auto c = finder->connect(found(*finder, "AA:01", "HM8|Den"), hook);
    EXPECT_NO_THROW(c.reset());
    // The listener entry went with the connection: these reach no freed memory.
    central->drop_link("AA:01");
    central->notify("AA:01", "char0008", bytes("late"));
    central->flush();
    // The finder still reports nothing and connects again.
    EXPECT_TRUE(reports(*finder).empty());
}

TEST_F(ble_test, descriptors_of_other_finders_give_no_connection) {
    auto finder = make_finder();
    auto d = found(*finder, "AA:01", "HM8|Den");
    auto other = d;
    // The copy differs from a valid descriptor in one field only, here the finder index, which is
    // 2 for this finder.
    other.finder_index = 1;
    EXPECT_EQ(finder->connect(other, hook), nullptr);
    other = d;
    // The index is right again but the record number is not: only record 0 exists. Both cases give
    // a null connection, not an exception.
    other.port = 9;
    EXPECT_EQ(finder->connect(other, hook), nullptr);
}

TEST_F(ble_test, powering_on_starts_the_scan) {
    // Replaced before the finder is made, because the finder keeps the central it is given. This
    // one starts with its power off.
    central = std::make_shared<fake_ble_central>(false);
    auto finder = make_finder();
    finder->send_discovery();
    // The request cannot start a scan yet, but it is remembered: once the power is on, the scan
    // begins without a second send_discovery.
    EXPECT_FALSE(central->is_scanning());
    central->power(true);
    central->flush();
    EXPECT_TRUE(central->is_scanning());
}
