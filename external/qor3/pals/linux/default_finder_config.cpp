/*
 * Supplies the Linux finder factories for Bluetooth, USB and HID; each one takes a finder index.
 */
#include "pals/common/discovery_and_connection/make_finder.h"
#include "pals/linux/hid/hidapi_backend.h"
#include "pals/linux/usb/libusb_backend.h"

#include "pals/common/bluetooth/bluetooth_device_finder.h"
#include "pals/linux/bluetooth/bluez_central.h"

namespace qor::mini_pals::discovery_and_connection {

finder_config default_finder_config() {
    finder_config config;
    config.bluetooth = [](std::size_t index) -> std::shared_ptr<device_finder> {
        // create() gets no bus address, so the system bus is used, and it runs anew for each
        // finder.
        return std::make_shared<bluetooth_device_finder>(index, bluetooth::bluez_central::create());
    };
    config.usb = make_libusb_device_finder;
    config.hid = make_hidapi_device_finder;
    return config;
}

}  // namespace qor::mini_pals::discovery_and_connection
