#pragma once
// How long the USB connection waits for the device.

#include <chrono>
#include <functional>

namespace qor::mini_pals::discovery_and_connection {

struct usb_connection_options {
    // A write not completed by then is cancelled.
    std::chrono::milliseconds write_timeout{6000};
    // A read waits at least this long, whatever time-out the caller gives.
    std::chrono::milliseconds min_read_wait{100};
    // Vendor requests and descriptor requests on the default pipe.
    std::chrono::milliseconds control_timeout{1000};
    // The older subwoofers' start-up pause between two vendor requests; sleeps when empty.
    std::function<void(std::chrono::milliseconds)> legacy_pause;
};

}  // namespace qor::mini_pals::discovery_and_connection
