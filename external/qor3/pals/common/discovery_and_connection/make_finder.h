#pragma once
// Builds the multi finder over the transports an application edition enables.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "pals/common/discovery_and_connection/app_connection.h"
#include "pals/common/discovery_and_connection/device_finder.h"
#include "pals/common/discovery_and_connection/discovery_port.h"
#include "pals/common/discovery_and_connection/multi_device_finder.h"

namespace qor::mini_pals::discovery_and_connection {

// Builds the finder of one transport slot, given the finder index it must write into its
// descriptors. An empty factory (or one that returns null) leaves the slot empty.
using finder_factory = std::function<std::shared_ptr<device_finder>(std::size_t finder_index)>;

// The platform transports of the slots other than the simulator's. The simulator lives above
// this layer, so its finder comes from the caller of make_finder instead.
struct finder_config {
    network_discovery_config network;
    finder_factory bluetooth;  // slot 2
    finder_factory usb;        // slot 3
    finder_factory hid;        // slot 4
};

// The platform's own transports with the application's network defaults. Defined by the
// platform backends (pals/linux/), which fill in the Bluetooth LE, USB and HID factories.
finder_config default_finder_config();

// kinds: the enabled connection kinds (order and repeats do not matter).
// demo_finder: the simulated devices' finder, placed in slot 0 when AppConnection::demo is
// enabled (may be null: the slot then stays empty).
// The network finder opens its UDP socket at once, so a socket failure raises dc_exception.
std::shared_ptr<device_finder> make_finder(std::vector<AppConnection> const& kinds,
                                           std::shared_ptr<device_finder> demo_finder,
                                           finder_config const& config = default_finder_config());

}  // namespace qor::mini_pals::discovery_and_connection
