/*
 * Takes usb_device_finder from discovery to an open connection, with fake devices on a fake bus.
 * send_discovery reads the attached devices and merges them into the entries, check_once reports
 * each one found once, and connect looks an entry up by its port and opens it. Connecting gives
 * either the plain connection or, for older subwoofers, one wrapped in a decorator that runs a
 * start-up sequence. The other tests cover failures along that way, reading the serial string
 * descriptor, and finding a device again when reconnecting.
 */
#include "pals/common/usb/usb_device_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pals/common/usb/old_ozb_subs_connection.h"
#include "pals/common/usb/usb_device_connection_impl.h"
#include "pals/common/usb/usb_string_descriptor.h"
#include "support/fakes/fake_usb_backend.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

using qor::test::fake_usb_backend;
using qor::test::make_cdc_device;
using qor::test::make_older_subwoofer;

constexpr std::uint16_t cdc_product = 0x100A;  // an any-release row
// Several older models share this product id, and the release number selects the row.
constexpr std::uint16_t older_product = 0x1002;

// Calls check_once until it returns false, which ends the reports of the current discovery. A
// finder that reported a device repeatedly would keep this loop running.
std::vector<hdevice_descriptor_t> report_all(device_finder& finder) {
    std::vector<hdevice_descriptor_t> found;
    hdevice_descriptor_t d;
    while (finder.check_once(d)) {
        found.push_back(d);
        d = hdevice_descriptor_t{};
    }
    return found;
}

// The finder is built from backend and options() in its member initializer, so backend must be
// declared before it. Calling options() that early works because it uses no other member.
class UsbFinder : public ::testing::Test {
protected:
    std::shared_ptr<fake_usb_backend> backend = std::make_shared<fake_usb_backend>();
    usb_connection_options options() {
        usb_connection_options o;
        o.legacy_pause = [](std::chrono::milliseconds) {};
        return o;
    }
    usb_device_finder finder{backend, usb_finder_index, options()};
    device_connection_interruption_hook hook;
};

TEST_F(UsbFinder, ReportsEachKnownDeviceOncePerDiscovery) {
    auto cdc = make_cdc_device(0x1B35, cdc_product, 1, 7, "SN-CDC-1");
    cdc->product_name = "Den sub";
    auto older = make_older_subwoofer(0x1B35, older_product, 0x0100, 1, 9, "OLD42");
    auto stranger = make_cdc_device(0x046D, 0xC52B, 1, 3, "MOUSE");
    backend->attached = {stranger, cdc, older};

    hdevice_descriptor_t none;
    EXPECT_FALSE(finder.check_once(none)) << "nothing before the first discovery";

    finder.send_discovery();
    auto found = report_all(finder);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].friendly_name, "Den sub");
    EXPECT_EQ(found[0].code_name, "HM8");
    EXPECT_EQ(found[0].serial_number, "SN-CDC-1");
    // The bus number goes into the high byte and the device address into the low one: bus 1 and
    // address 7 give 256 + 7 = 263, the number that also appears in the path.
    EXPECT_EQ(found[0].port, (1 << 8) | 7);
    EXPECT_EQ(found[0].path, "USB: 263");
    EXPECT_EQ(found[0].connection_type, connection_type::usb);
    EXPECT_EQ(found[0].finder_index, usb_finder_index);
    EXPECT_FALSE(found[0].unavailable);
    EXPECT_EQ(found[1].code_name, "HS100");
    // The test sets no product name for this device, and the friendly name of its table row comes
    // out.
    EXPECT_EQ(found[1].friendly_name, "Holmund HS100");
    EXPECT_EQ(found[1].serial_number, "OLD42");
    EXPECT_EQ(stranger->opens, 0) << "a device the table does not know is never opened";

    EXPECT_TRUE(report_all(finder).empty()) << "once per discovery";
    finder.send_discovery();
    EXPECT_EQ(report_all(finder).size(), 2u);
    EXPECT_EQ(finder.entries().size(), 2u) << "merged by address and ids, not appended again";
}

// Entries are kept when a device disappears, so the size of entries() says nothing about what is
// attached. Only devices seen by the latest discovery are reported.
TEST_F(UsbFinder, AttachedLaterIsReportedAfterTheNextDiscoveryAndDetachedIsNotReportedAgain) {
    auto first = make_cdc_device(0x1B35, cdc_product, 1, 7, "A");
    backend->attached = {first};
    finder.send_discovery();
    EXPECT_EQ(report_all(finder).size(), 1u);

    auto second = make_cdc_device(0x24F3, 0x0010, 2, 4, "B");
    backend->attached = {second};
    finder.send_discovery();
    auto found = report_all(finder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].serial_number, "B");
    EXPECT_EQ(finder.entries().size(), 2u) << "the detached device's entry stays";
}

// With address 5 on both, the ports are 261 for bus 1 and 517 for bus 2. If the port were the
// address alone, connect could not tell the two apart.
TEST_F(UsbFinder, SameDeviceAddressOnTwoBusesGivesTwoDevicesWithDistinctPorts) {
    auto a = make_cdc_device(0x1B35, cdc_product, 1, 5, "BUS1");
    auto b = make_cdc_device(0x1B35, cdc_product, 2, 5, "BUS2");
    backend->attached = {a, b};
    finder.send_discovery();
    auto found = report_all(finder);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].port, found[1].port);
    EXPECT_NE(found[0].path, found[1].path);

    // Each port connects its own device, also when another device with the same ids is
    // enumerated first.
    auto connection = finder.connect(found[1], hook);
    connection->sendBytes("X;", 2);
    EXPECT_TRUE(a->written.empty());
    EXPECT_EQ(b->written, std::vector<std::string>{"X;"});
}

TEST_F(UsbFinder, AnUnreadableDeviceIsSkippedAndOthersStillReported) {
    auto denied = make_cdc_device(0x1B35, cdc_product, 1, 2, "DENIED");
    denied->open_fails = true;
    auto no_serial = make_cdc_device(0x1B35, 0x100B, 1, 3, "X");
    // This one can be opened but does not answer the serial request. That drops the device,
    // whereas an answer that is too short gives an empty serial and keeps it.
    no_serial->serial_request_fails = true;
    auto good = make_cdc_device(0x1B35, 0x100C, 1, 4, "GOOD");
    backend->attached = {denied, no_serial, good};
    finder.send_discovery();
    auto found = report_all(finder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].serial_number, "GOOD");
}

// Trouble with a single device is skipped, but a failure of the backend itself reaches the caller.
TEST_F(UsbFinder, BackendFailuresRaise) {
    backend->init_fails = true;
    // Construction succeeds although the backend cannot start, because initialization waits until
    // send_discovery.
    usb_device_finder broken(backend);
    try {
        broken.send_discovery();
        FAIL() << "no exception";
    } catch (dc_exception const& e) {
        EXPECT_STREQ(e.name, "ensure_init");
    }
    backend->init_fails = false;
    backend->enumerate_fails = true;
    try {
        // The same finder is used again and now gets as far as enumerating, so a failed
        // initialization is retried and not remembered.
        broken.send_discovery();
        FAIL() << "no exception";
    } catch (dc_exception const& e) {
        EXPECT_STREQ(e.name, "get_all_usb_devices");
    }
}

struct serial_case {
    std::vector<std::uint8_t> bytes;
    std::string text;
};

// A USB string descriptor starts with its length and the type 0x03, followed by two bytes per
// character, low byte first. Just the low bytes are kept, so 'A' 0x01 still reads as A, and a zero
// low byte ends the text. The first byte may promise more than arrived: with 6 announced and 5
// received, B is taken because its low byte is there. Fewer than three bytes hold no character.
TEST(UsbStringDescriptor, TakesLowBytesAndNeverReadsPastWhatArrived) {
    const std::vector<serial_case> cases{
        {{}, ""},
        {{0x04}, ""},
        {{0x04, 0x03}, ""},
        {{0x06, 0x03, 'A', 0x00}, "A"},
        {{0x06, 0x03, 'A', 0x00, 'B'}, "AB"},
        {{0x08, 0x03, 'A', 0x01, 'B', 0x00, 'C', 0x00}, "ABC"},
        {{0x08, 0x03, 'A', 0x00, 0x00, 0x00, 'C', 0x00}, "A"},
    };
    for (auto const& c : cases) {
        // A copy of exactly the bytes that arrived, so that ASan sees a read past them.
        auto heap = std::make_unique<std::uint8_t[]>(c.bytes.size() + 0);
        std::copy(c.bytes.begin(), c.bytes.end(), heap.get());
        // With no bytes the function gets a null pointer and size 0, which it must accept.
        EXPECT_EQ(text_from_string_descriptor(c.bytes.empty() ? nullptr : heap.get(), c.bytes.size()), c.text);
    }
}

TEST_F(UsbFinder, SerialDescriptorOfZeroOrOneByteGivesAnEmptySerial) {
    for (std::size_t n : {0u, 1u}) {
        // A new backend and finder for each length, so the second round cannot be answered from an
        // entry of the first.
        auto backend2 = std::make_shared<fake_usb_backend>();
        auto d = make_cdc_device(0x1B35, cdc_product, 1, 7, "IGNORED");
        d->serial_descriptor.resize(n);
        backend2->attached = {d};
        usb_device_finder f(backend2);
        f.send_discovery();
        auto found = report_all(f);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].serial_number, "") << n << " bytes";
    }
}

TEST_F(UsbFinder, ConnectOpensTheCdcDataInterfaceWithAlternateSetting0) {
    auto cdc = make_cdc_device(0x1B35, cdc_product, 1, 7, "S");
    // The device starts in another alternate setting, so connect has to switch it back to 0 and
    // not rely on the state it finds.
    cdc->current_alternate_setting = 1;
    backend->attached = {cdc};
    finder.send_discovery();
    auto found = report_all(finder);
    ASSERT_EQ(found.size(), 1u);

    auto connection = finder.connect(found[0], hook);
    ASSERT_TRUE(connection->is_open());
    EXPECT_TRUE(std::dynamic_pointer_cast<usb_device_connection_impl>(connection));
    EXPECT_EQ(cdc->interfaces_claimed, std::vector<std::uint8_t>{1});
    EXPECT_EQ(cdc->kernel_detaches, 1) << "the kernel driver bound to it is detached";
    ASSERT_EQ(cdc->alternate_settings_set.size(), 1u);
    EXPECT_EQ(cdc->alternate_settings_set[0].first, 1);
    EXPECT_EQ(cdc->alternate_settings_set[0].second, 0);
    // The device already has a configuration, so none is set.
    EXPECT_TRUE(cdc->configurations_set.empty());
    EXPECT_EQ(connection->getInfo().serial_number, "S");

    // The entry keeps its texts for the next discovery.
    finder.send_discovery();
    // The device is still connected here, and discovery reports it all the same with its full
    // texts.
    auto again = report_all(finder);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].serial_number, "S");
    EXPECT_EQ(again[0].code_name, "HM8");

    connection->close(hook);
    EXPECT_FALSE(connection->is_open());
    EXPECT_EQ(cdc->kernel_attaches, 1) << "given back to the kernel on close";
    EXPECT_EQ(cdc->open_handles, 0);
}

// Release 0x0105 selects a row for an older model, and connect then wraps the connection. Start-up
// sends the vendor requests 0 and 128 in this order and empties the input pipe, so that bytes left
// from earlier are not taken for an answer.
TEST_F(UsbFinder, ConnectWrapsAnOlderSubwooferAndRunsItsStartUp) {
    auto older = make_older_subwoofer(0x1B35, older_product, 0x0105, 1, 9, "OLD");
    older->in_pipe = "junk";
    backend->attached = {older};
    finder.send_discovery();
    auto found = report_all(finder);
    ASSERT_EQ(found.size(), 1u);

    auto connection = finder.connect(found[0], hook);
    ASSERT_TRUE(connection->is_open());
    EXPECT_TRUE(std::dynamic_pointer_cast<usb_devices::old_ozb_subs_connection>(connection));
    EXPECT_EQ(older->configurations_set, std::vector<int>{1}) << "configured through its first configuration";
    EXPECT_EQ(older->interfaces_claimed, std::vector<std::uint8_t>{0}) << "the vendor-specific interface";
    EXPECT_TRUE(older->alternate_settings_set.empty());
    EXPECT_EQ(older->vendor_requests(), (std::vector<int>{0, 128}));
    EXPECT_TRUE(older->in_pipe.empty()) << "drained at start-up";
}

// No discovery has run, so there are no entries. A descriptor is just a key for connect, and its
// port must come from this finder's own reports.
TEST_F(UsbFinder, ConnectToAnUnknownPortRaises) {
    hdevice_descriptor_t d;
    d.port = 99;
    try {
        finder.connect(d, hook);
        FAIL() << "no exception";
    } catch (dc_exception const& e) {
        EXPECT_STREQ(e.what(), "unrecognized device selected");
        EXPECT_STREQ(e.name, "take_device_with_address");
    }
}

TEST_F(UsbFinder, ReconnectFailsWhenTheDeviceIsGone) {
    auto cdc = make_cdc_device(0x1B35, cdc_product, 1, 7, "S");
    backend->attached = {cdc};
    finder.send_discovery();
    auto found = report_all(finder);
    auto connection = finder.connect(found[0], hook);
    // The connection is still open now. Reconnecting gives up the old handle even though no new
    // one can be had, which is why it is closed afterwards.
    backend->attached.clear();
    try {
        connection->reconnect(hook);
        FAIL() << "no exception";
    } catch (dc_exception const& e) {
        EXPECT_STREQ(e.what(), "error couldn't reopen connection");
        EXPECT_STREQ(e.name, "re_create_handle_for");
    }
    EXPECT_FALSE(connection->is_open());

    // Back at another address (re-plugged): found again by its ids.
    cdc->ids.device_address = 12;
    backend->attached = {cdc};
    // After a failed attempt the same connection object can be used again. The new address would
    // give another port, so reconnecting cannot depend on the port it was first opened with.
    connection->reconnect(hook);
    EXPECT_TRUE(connection->is_open());
}

TEST_F(UsbFinder, ADeviceWithoutTheWantedInterfaceFailsToReconnect) {
    auto odd = make_cdc_device(0x1B35, cdc_product, 1, 7, "S");
    // Discovery reads ids and texts but does not look for the interface, so the device is still
    // reported and the problem shows up only in connect.
    odd->config.interfaces.pop_back();  // no CDC data interface
    backend->attached = {odd};
    finder.send_discovery();
    auto found = report_all(finder);
    try {
        finder.connect(found[0], hook);
        FAIL() << "no exception";
    } catch (dc_exception const& e) {
        EXPECT_STREQ(e.what(), "Failed to reconnect to usb device");
        // The name shows that connect opens the device by way of reconnect, so both share this
        // failure.
        EXPECT_STREQ(e.name, "reconnect");
    }
    // The device was opened before the interface turned out to be missing, and that handle must be
    // released when connect throws.
    EXPECT_EQ(odd->open_handles, 0);
}

}  // namespace
}  // namespace qor::mini_pals::discovery_and_connection
