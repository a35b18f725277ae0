/*
 * Drives the Bluetooth finder and its BlueZ central over private D-Bus daemons, with a fake BlueZ
 * on the bus, none at all, or another process sending forged signals. A device goes from the
 * fake's announcement through the central to the finder, where check_once hands it out as a
 * descriptor; connect then opens it and connection_helper runs commands over the connection.
 * Reports arrive on the central's own threads, so the tests poll with a time limit. The captured
 * log belongs to the whole process, so tests that read it clear it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/connection_helper.h"
#include "pals/common/bluetooth/bluetooth_device_finder.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "pals/linux/bluetooth/bluez_central.h"
#include "support/fakes/fake_bluez.h"
#include "support/fakes/private_dbus.h"
#include "support/log_capture.h"

using namespace std::chrono_literals;
using qor::basic_command;
using qor::basic_command_generator;
using qor::connection_helper;
using qor::mini_pals::bluetooth::ble_central;
using qor::mini_pals::bluetooth::bluez_central;
using qor::mini_pals::discovery_and_connection::bluetooth_device_finder;
using qor::mini_pals::discovery_and_connection::device_connection_interruption_hook;
using qor::mini_pals::discovery_and_connection::hdevice_descriptor_t;

namespace {

// Before any logger is first used: whichever test of the program first uses Bluetooth's logger
// makes it over the sinks of that moment, for the rest of the process.
const bool capture = qor::test::install_log_capture();

// Asks for discovery again before each look, about every 20 ms, because the answer comes in on
// another thread at an unknown time. The steady clock keeps the limit right when the system time
// is changed. A limit of zero gives false without a single look.
bool find_within(qor::mini_pals::discovery_and_connection::device_finder& f, hdevice_descriptor_t& out,
                 std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        f.send_discovery();
        if (f.check_once(out)) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// The central, let go on the test's thread when the test ends. A report that the central's own
// threads are delivering holds its listener, and through it the central, for a moment after the
// test has let go of the finder and the connection: were that the last hold, the central would
// end on its own thread, which nobody joins, and the test's end and the process's would race with
// what that thread still does.
class held_central {
public:
    // Taking the pointer by value and moving it lets a temporary from create() pass through
    // without leaving a second hold behind.
    explicit held_central(std::shared_ptr<ble_central> central) : central_(std::move(central)) {}
    // A copy would be one more hold on the central, and the destructor's wait for a count of 1
    // would run to its time limit.
    held_central(const held_central&) = delete;
    held_central& operator=(const held_central&) = delete;
    // Waits until this is the last hold, so that the reset below ends the central on this thread.
    // After 20 seconds it gives up and fails the test instead of hanging. Declare a held_central
    // before the finder and the connection that use it: locals are destroyed in reverse order, so
    // their holds are gone when the wait begins.
    ~held_central() {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (central_.use_count() > 1 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(central_.use_count(), 1) << "the central's own threads still hold it";
        central_.reset();
    }

    // Returns a reference, so merely looking at the pointer does not raise the count that the
    // destructor watches; a caller that stores a copy does raise it.
    const std::shared_ptr<ble_central>& get() const { return central_; }
    ble_central* operator->() const { return central_.get(); }

private:
    std::shared_ptr<ble_central> central_;
};

// Answers a query by putting a value where the question mark was: "VOL?;" loses its last two
// characters and becomes "VOL-35;". A bare "?;" has only two characters, fails the length test and
// is echoed like a setter.
std::string device_answer(const std::string& command) {
    if (command.size() > 2 && command.compare(command.size() - 2, 2, "?;") == 0) {
        return command.substr(0, command.size() - 2) + "-35;";
    }
    return command;  // a setter is answered by its echo
}

}  // namespace

TEST(bluez_central, finds_connects_and_runs_commands_over_a_private_bus) {
    qor::test::private_dbus bus;
    // The advertised name carries several fields parted by bars: "HM8" becomes the code name and
    // "Den sub" the friendly name. The alias has no bars, so taking it by mistake would show in
    // the checks below.
    qor::test::fake_bluez bluez(bus.address(), {.address = "C0:FF:EE:00:00:01",
                                                .name = "HM8|Den sub|v1",
                                                .alias = "C0-FF-EE-00-00-01",
                                                .service_uuid = "5461b27b-e747-4867-bb63-6d0397e5fb57"});
    bluez.reply = device_answer;

    const held_central central(bluez_central::create(bus.address()));
    bluetooth_device_finder finder(2, central.get());
    hdevice_descriptor_t d;
    ASSERT_TRUE(find_within(finder, d, 5s));
    EXPECT_EQ(d.friendly_name, "Den sub");  // from Name, not Alias
    EXPECT_EQ(d.code_name, "HM8");
    EXPECT_EQ(d.serial_number, "C0:FF:EE:00:00:01");

    // The filter is read back from the fake, so this checks what really went over the bus. 0x1800
    // is the standard Generic Access service, not the service uuid the fake device was given.
    // DuplicateData asks BlueZ to keep reporting advertising data it has already seen.
    const auto filter = bluez.discovery_filter();
    ASSERT_EQ(filter.count("UUIDs"), 1u);
    EXPECT_EQ(filter.at("UUIDs").get<std::vector<std::string>>(),
              std::vector<std::string>{"00001800-0000-1000-8000-00805f9b34fb"});
    EXPECT_EQ(filter.at("Transport").get<std::string>(), "le");
    EXPECT_TRUE(filter.at("DuplicateData").get<bool>());

    device_connection_interruption_hook hook;
    auto connection = finder.connect(d, hook);
    ASSERT_TRUE(connection && connection->is_open());

    connection_helper engine(connection);
    basic_command_generator commands;
    // "IDF" and the 27 characters of the name make 30 bytes, more than fits in one write of 20, so
    // this setter forces the command to be split.
    commands.emplace_command(basic_command::validate_mode::setter_only, "name", "IDF",
                             "A rather long friendly name");
    commands.emplace_command(basic_command::validate_mode::getter_only, "volume", "VOL");
    EXPECT_TRUE(engine.execute(&commands));
    // Entry 1 is the volume getter. The device answered "VOL-35;", and the result is what is left
    // without the command prefix and the semicolon.
    EXPECT_EQ(commands.at(1).result_value(), "-35");

    const auto writes = bluez.writes();
    // The name takes at least two writes and the volume query at least one more.
    ASSERT_GE(writes.size(), 3u);
    // 20 bytes is what a write can carry under Bluetooth LE's default ATT MTU of 23, after three
    // bytes of header. The first piece is filled completely: "IDF" plus the first 17 characters of
    // the name.
    EXPECT_EQ(writes[0].size(), 20u);
    EXPECT_EQ(std::string(writes[0].begin(), writes[0].end()), "IDFA rather long fri");
    for (const auto& w : writes) {
        EXPECT_LE(w.size(), 20u);
    }
    connection->close(hook);
    EXPECT_FALSE(connection->is_open());
}

TEST(bluez_central, without_bluez_the_finder_reports_nothing_and_says_so_once_each) {
    // The number of messages is checked exactly at the end, so messages from earlier tests must
    // not be counted.
    qor::test::clear_captured_log();
    qor::test::private_dbus bus;  // a bus on which no org.bluez runs

    // The first address has a daemon but no BlueZ on it; the second leads to no bus at all. Both
    // must look the same to the caller.
    for (const std::string& address : {bus.address(), std::string("unix:path=/nonexistent/bus")}) {
        // Each round makes a new central, so the message is due once per round, and the total is
        // 2.
        bluetooth_device_finder finder(2, bluez_central::create(address));
        finder.send_discovery();
        // The second request must add no second message.
        finder.send_discovery();
        hdevice_descriptor_t d;
        EXPECT_FALSE(finder.check_once(d));
        device_connection_interruption_hook hook;
        // check_once found nothing, so the descriptor is still blank; the index is set by hand to
        // match the finder's own 2 before connecting.
        d.finder_index = 2;
        EXPECT_EQ(finder.connect(d, hook), nullptr);
        finder.suspend();
    }
    const auto log = qor::test::captured_log();
    std::string all;
    size_t count = 0;
    for (const auto& record : log) {
        all += record + "\n";
        // Searching on from just past each hit counts a message that occurs twice within one
        // record as two.
        for (auto pos = record.find("Bluetooth unavailable"); pos != std::string::npos;
             pos = record.find("Bluetooth unavailable", pos + 1)) {
            ++count;
        }
    }
    EXPECT_EQ(count, 2u) << all;
}

namespace {

// A transport that always has one device to report.
class one_device_finder : public qor::mini_pals::discovery_and_connection::device_finder {
public:
    void suspend() override {}
    void send_discovery() override {}
    // Never runs dry, so a caller must ask a fixed number of times; a loop that drains the finder
    // until it gets false would not end.
    bool check_once(hdevice_descriptor_t& out) override {
        out.code_name = "DEMO";
        return true;
    }
    std::shared_ptr<qor::mini_pals::discovery_and_connection::device_connection> connect(
        hdevice_descriptor_t const&, device_connection_interruption_hook&) override {
        return nullptr;
    }
};

}  // namespace

TEST(bluez_central, without_bluez_discovery_goes_on_with_the_other_transports) {
    using qor::AppConnection;
    qor::test::private_dbus bus;
    auto config = qor::mini_pals::discovery_and_connection::default_finder_config();
    const std::string address = bus.address();
    // Only the Bluetooth factory is replaced, which puts that finder on a bus without BlueZ; the
    // rest of the default configuration stays. The address is captured by value, so the factory
    // does not depend on the local variable.
    config.bluetooth = [address](std::size_t index) -> std::shared_ptr<qor::mini_pals::discovery_and_connection::device_finder> {
        return std::make_shared<bluetooth_device_finder>(index, bluez_central::create(address));
    };
    auto finder = qor::mini_pals::discovery_and_connection::make_finder(
        {AppConnection::bluetooth, AppConnection::demo}, std::make_shared<one_device_finder>(), config);
    finder->send_discovery();
    // Four looks in a row, twice the number of transports, must each give the demo device. A
    // Bluetooth finder with nothing to report may not use up a look or stop the search.
    for (int i = 0; i < 4; ++i) {
        hdevice_descriptor_t d;
        ASSERT_TRUE(finder->check_once(d));
        EXPECT_EQ(d.code_name, "DEMO");
    }
    finder->suspend();
}

namespace {

// Another process on the bus, which owns no BlueZ name but sends the signals BlueZ sends: to
// everyone, and addressed to each connection on the bus (which no match rule holds back).
class intruder {
public:
    explicit intruder(const std::string& bus_address)
        : connection_(sdbus::createSessionBusConnectionWithAddress(bus_address)),
          root_(sdbus::createObject(*connection_, "/")) {}

    // Builds the object path the way BlueZ does, with underscores for colons, which D-Bus paths do
    // not allow: "66:66:66:66:66:66" ends up as dev_66_66_66_66_66_66. Without a destination the
    // signal is broadcast; with one it goes to that connection alone.
    void add_device(const std::string& address, const std::string& name, const std::string& destination = {}) {
        std::string path = "/org/bluez/hci0/dev_" + address;
        std::replace(path.begin(), path.end(), ':', '_');
        std::map<std::string, sdbus::Variant> props{{"Address", sdbus::Variant(address)},
                                                    {"Name", sdbus::Variant(name)}};
        std::map<std::string, std::map<std::string, sdbus::Variant>> interfaces{{"org.bluez.Device1", props}};
        auto signal = root_->createSignal("org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
        if (!destination.empty()) signal.setDestination(destination);
        signal << sdbus::ObjectPath(path) << interfaces;
        root_->emitSignal(signal);
    }

    // The unique names of the other connections on the bus.
    std::vector<std::string> others() {
        // ListNames gives well-known names and unique names together. Only unique names begin with
        // a colon, so keeping those lists each connection once, whatever other names it owns; the
        // sender's own is left out.
        auto driver = sdbus::createProxy(*connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        std::vector<std::string> names;
        driver->callMethod("ListNames").onInterface("org.freedesktop.DBus").storeResultsTo(names);
        std::vector<std::string> out;
        for (const auto& n : names) {
            if (n.size() > 1 && n[0] == ':' && n != connection_->getUniqueName()) out.push_back(n);
        }
        return out;
    }

private:
    // Declared before root_, which is created on this connection: members are built in this order
    // and destroyed in reverse, so the object goes first.
    std::unique_ptr<sdbus::IConnection> connection_;
    std::unique_ptr<sdbus::IObject> root_;
};

}  // namespace

TEST(bluez_central, signals_from_anyone_but_bluez_change_nothing) {
    qor::test::private_dbus bus;
    qor::test::fake_bluez bluez(bus.address(), {.address = "C0:FF:EE:00:00:01",
                                                .name = "HM8|Den sub",
                                                .alias = "",
                                                .service_uuid = "5461b27b-e747-4867-bb63-6d0397e5fb57"});
    const held_central central(bluez_central::create(bus.address()));
    bluetooth_device_finder finder(2, central.get());
    hdevice_descriptor_t d;
    ASSERT_TRUE(find_within(finder, d, 5s));
    EXPECT_EQ(d.friendly_name, "Den sub");

    intruder other(bus.address());
    // First the broadcast form, then below the same kind of signal addressed to each connection in
    // turn, since the two reach a receiver by different ways.
    other.add_device("66:66:66:66:66:66", "HM10|Forged sub");
    const auto others = other.others();
    ASSERT_GE(others.size(), 2u);  // BlueZ and the finder's connection at least
    for (const auto& name : others) other.add_device("77:77:77:77:77:77", "HM10|Forged sub", name);
    // BlueZ's own announcement, sent after the forged ones, shows the signals have been handled.
    bluez.add_device({.address = "C0:FF:EE:00:00:02", .name = "HM12|Kitchen sub", .alias = "", .service_uuid = ""});

    std::vector<hdevice_descriptor_t> seen;
    const auto end = std::chrono::steady_clock::now() + 5s;
    bool genuine = false;
    // Every device that comes out is kept until the genuine one is seen, so a forged device
    // arriving earlier is caught too. Resetting next keeps fields of one device from showing up in
    // the following one.
    while (std::chrono::steady_clock::now() < end && !genuine) {
        hdevice_descriptor_t next;
        while (finder.check_once(next)) {
            genuine = genuine || next.serial_number == "C0:FF:EE:00:00:02";
            seen.push_back(next);
            next = {};
        }
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(genuine) << "BlueZ's own InterfacesAdded must still reach the finder";
    // Leaves time for a forged device that comes in after the genuine one, then empties the finder
    // once more before judging.
    std::this_thread::sleep_for(200ms);
    hdevice_descriptor_t late;
    while (finder.check_once(late)) {
        seen.push_back(late);
        late = {};
    }
    for (const auto& s : seen) {
        EXPECT_EQ(s.friendly_name.find("Forged"), std::string::npos) << s.serial_number << " made up by another process";
    }
    finder.suspend();
}

TEST(bluez_central, a_bus_that_goes_away_ends_bluetooth_without_ending_the_process) {
    qor::test::clear_captured_log();
    // Held by pointer so that the bus can be ended in the middle of the test, while the fake, the
    // central and the finder on it still exist.
    auto bus = std::make_unique<qor::test::private_dbus>();
    qor::test::fake_bluez bluez(bus->address(), {.address = "C0:FF:EE:00:00:02",
                                                 .name = "HM8|Den sub|v1",
                                                 .alias = "C0-FF-EE-00-00-02",
                                                 .service_uuid = "5461b27b-e747-4867-bb63-6d0397e5fb57"});
    const held_central central(bluez_central::create(bus->address()));
    bluetooth_device_finder finder(2, central.get());
    hdevice_descriptor_t d;
    ASSERT_TRUE(find_within(finder, d, 5s));

    bus.reset();  // the daemon ends: every connection on it is reset under its loop
    const auto end = std::chrono::steady_clock::now() + 20s;
    // The loss is noticed on the central's side, not within reset(), so the power state is polled
    // for up to 20 seconds.
    while (central->powered_on() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(central->powered_on());
    // Suspending must still work when there is no bus left to tell about it.
    finder.suspend();
    EXPECT_TRUE(qor::test::log_contains("the system bus connection was lost"));
}
