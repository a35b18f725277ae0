#pragma once
// A connection over a pair of USB bulk pipes, with the vendor requests that some devices use
// to signal states besides their text.

#include "pals/common/discovery_and_connection/device_connection.h"

namespace qor::mini_pals::discovery_and_connection {

class usb_device_connection : public device_connection {
public:
    // A vendor control request (device to host, no data) carrying `value`; false when it
    // failed or the connection is not open. Never raises.
    virtual bool usb_send_vsr(int value) = 0;
    // A second vendor hook, called with 10000 after every reconnect of an older subwoofer.
    virtual void usb_set_option(int value) = 0;
};

}  // namespace qor::mini_pals::discovery_and_connection
