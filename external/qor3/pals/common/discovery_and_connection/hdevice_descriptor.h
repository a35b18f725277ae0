#pragma once
// The host-side descriptor of a found device, filled the same way by every finder.

#include <cstddef>
#include <cstdint>
#include <string>

namespace qor::mini_pals::discovery_and_connection {

// Kind of transport behind a descriptor; stored as a 32-bit int.
enum class connection_type : std::int32_t {
    bluetooth = 0,
    usb = 1,  // USB bulk and USB HID alike
    network = 2,
    demo = 3,
};

struct hdevice_descriptor_t {
    // Slot of the multi finder that reported the device; connect is routed by it.
    std::size_t finder_index = 0;
    // A network device announced that it is not available.
    bool unavailable = false;
    // Transport-specific number (TCP port, USB address, HID interface, simulated index...).
    std::uint16_t port = 0;
    // Transport-specific address text, shown to the user as the device's path.
    std::string path;
    std::string friendly_name;
    // The model code; the device's profile is looked up by it.
    std::string code_name;
    std::string serial_number;
    ::qor::mini_pals::discovery_and_connection::connection_type connection_type =
        ::qor::mini_pals::discovery_and_connection::connection_type::network;
};

}  // namespace qor::mini_pals::discovery_and_connection
