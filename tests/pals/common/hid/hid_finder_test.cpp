/*
 * Runs hid_device_finder against a fake backend holding devices that each fail in a different way,
 * and checks which are reported, how often and with what descriptor. The finder tests fill
 * backend->devices, call send_discovery and then drain the finder through report_all, since
 * check_once hands out one descriptor per call. They hold shared pointers to the fakes, so open
 * and handle counts can be read after the finder is done with them. The code name lookups are
 * tested on their own, without a finder.
 */
#include "pals/common/hid/hid_device_finder.h"

#include <gtest/gtest.h>

#include "pals/common/hid/hid_code_names.h"
#include "support/fakes/fake_hid_backend.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

using qor::test::fake_hid_backend;
using qor::test::fake_hid_device;

// The vendor id stays at the fake's default, which the finder accepts, so a device from here is
// reported unless the test spoils something. An unknown code, as in OTHER1, is one way to do that.
std::shared_ptr<fake_hid_device> hid_sub(std::string path, std::string code, std::wstring serial, int interface) {
    auto d = std::make_shared<fake_hid_device>();
    d->path = std::move(path);
    d->product_code = std::move(code);
    d->product_name = "Sub " + d->path;
    d->serial_number = std::move(serial);
    d->interface_number = interface;
    return d;
}

std::vector<hdevice_descriptor_t> report_all(device_finder& finder) {
    std::vector<hdevice_descriptor_t> found;
    hdevice_descriptor_t d;
    while (finder.check_once(d)) {
        found.push_back(d);
        // Start from an empty descriptor, so that a field the finder fails to fill cannot pass
        // with the value of the previous device.
        d = hdevice_descriptor_t{};
    }
    return found;
}

TEST(HidCodeNames, AcceptExactlyTheTwoModels) {
    EXPECT_TRUE(is_valid_code_name(hid_subwoofer_code_names[0].code_name));
    EXPECT_TRUE(is_valid_code_name(hid_subwoofer_code_names[1].code_name));
    EXPECT_EQ(hid_subwoofer_code_names[0].code_name.size(), 6u);
    EXPECT_EQ(hid_subwoofer_code_names[1].code_name.size(), 6u);
    EXPECT_FALSE(is_valid_code_name(""));
    // The match is case-sensitive and covers the whole text, so a valid name with one more
    // character is refused too.
    EXPECT_FALSE(is_valid_code_name("shg010"));
    EXPECT_FALSE(is_valid_code_name("SHG0100"));
    EXPECT_EQ(code_name_to_friendly_name("SHG012"), "Selcourt HG12");
    EXPECT_EQ(code_name_to_friendly_name("XX"), "");
}

TEST(HidFinder, ReportsTheHidSubwoofersOncePerDiscovery) {
    auto backend = std::make_shared<fake_hid_backend>();
    auto a = hid_sub("/dev/hidraw1", "SHG010", L"HG-0001", 0x10002);
    auto stranger = hid_sub("/dev/hidraw2", "OTHER1", L"X", 0);
    auto mute = hid_sub("/dev/hidraw3", "SHG010", L"Y", 0);
    mute->answers_identity = false;
    auto locked = hid_sub("/dev/hidraw4", "SHG010", L"Z", 0);
    locked->open_fails = true;
    auto other_vendor = hid_sub("/dev/hidraw5", "SHG010", L"V", 0);
    other_vendor->vendor_id = 0x1B35;
    backend->devices = {a, stranger, mute, locked, other_vendor};

    hid_device_finder finder(backend);
    finder.send_discovery();
    auto found = report_all(finder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].friendly_name, "Sub /dev/hidraw1");
    EXPECT_EQ(found[0].code_name, "SHG010");
    EXPECT_EQ(found[0].serial_number, "HG-0001");
    EXPECT_EQ(found[0].port, 0x0002) << "the low 16 bits of the interface number";
    EXPECT_EQ(found[0].path, "/dev/hidraw1");
    EXPECT_EQ(found[0].connection_type, connection_type::usb);
    EXPECT_EQ(found[0].finder_index, hid_finder_index);
    EXPECT_EQ(a->open_handles, 0) << "closed after asking";
    // The vendor id is compared before opening, so a foreign device is left untouched even when
    // its code would match.
    EXPECT_EQ(other_vendor->opens, 0);

    finder.send_discovery();
    EXPECT_EQ(report_all(finder).size(), 1u);
    EXPECT_EQ(finder.entries().size(), 1u) << "a path already listed is not added twice";

    device_connection_interruption_hook hook;
    auto connection = finder.connect(found[0], hook);
    EXPECT_TRUE(connection->is_open());
    EXPECT_EQ(connection->getInfo().serial_number, "HG-0001");
}

TEST(HidFinder, ASerialThatCannotBeConvertedIsEmpty) {
    auto backend = std::make_shared<fake_hid_backend>();
    // One character without a multibyte form empties the serial, but the device must still be
    // listed.
    backend->devices = {hid_sub("/dev/hidraw1", "SHG012", L"\x00e9\x4e2d", 0)};
    hid_device_finder finder(backend);
    finder.send_discovery();
    auto found = report_all(finder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].serial_number, "") << "the C locale has no multibyte form for these";
}

}  // namespace
}  // namespace qor::mini_pals::discovery_and_connection
