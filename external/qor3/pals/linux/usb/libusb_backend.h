#pragma once
// The USB backend over libusb-1.0: one process-wide context whose transfers complete on an
// event thread of its own, started when the first device is opened.

#include <cstddef>
#include <memory>

#include "pals/common/discovery_and_connection/device_finder.h"
#include "pals/common/usb/usb_backend.h"

namespace qor::mini_pals::discovery_and_connection {

std::shared_ptr<usb_backend> libusb_backend_instance();

// The USB finder of the application, over libusb.
std::shared_ptr<device_finder> make_libusb_device_finder(std::size_t finder_index);

}  // namespace qor::mini_pals::discovery_and_connection
