// The real libusb and hidapi backends on a machine with none of the devices attached.

#include <gtest/gtest.h>

#include "pals/common/discovery_and_connection/make_finder.h"
#include "pals/linux/hid/hidapi_backend.h"
#include "pals/linux/usb/libusb_backend.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

TEST(RealUsbAndHidBackends, DiscoveryWithoutDevicesFindsNothingAndRaisesNothing) {
    auto usb = make_libusb_device_finder(usb_finder_slot);
    auto hid = make_hidapi_device_finder(hid_finder_slot);
    // The second round shows that an empty discovery leaves both finders fit to be asked again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_THROW(usb->send_discovery());
        ASSERT_NO_THROW(hid->send_discovery());
        hdevice_descriptor_t d;
        EXPECT_FALSE(usb->check_once(d));
        EXPECT_FALSE(hid->check_once(d));
    }
}

TEST(RealUsbAndHidBackends, TheApplicationsFinderFillsTheUsbAndHidSlots) {
    // Asking for usb alone must fill two slots, the one for USB and the one for HID, and leave the
    // others null. No demo finder is needed, hence the nullptr.
    auto finder = make_finder({AppConnection::usb}, nullptr);
    auto* multi = dynamic_cast<multi_device_finder*>(finder.get());
    ASSERT_NE(multi, nullptr);
    // Goes through every slot, so a finder set up for a transport nobody asked for fails the test
    // as well; the slot number is printed on failure.
    for (std::size_t slot = 0; slot < finder_slot_count; ++slot)
        EXPECT_EQ(multi->slot(slot) != nullptr, slot == usb_finder_slot || slot == hid_finder_slot) << slot;
    ASSERT_NO_THROW(finder->send_discovery());
    hdevice_descriptor_t d;
    EXPECT_FALSE(finder->check_once(d));
    EXPECT_NO_THROW(finder->suspend());
}

}  // namespace
}  // namespace qor::mini_pals::discovery_and_connection
