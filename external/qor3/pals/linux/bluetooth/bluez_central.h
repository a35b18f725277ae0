#pragma once
// The Bluetooth LE central on Linux: BlueZ over D-Bus. Without a reachable BlueZ (no system bus,
// or no "org.bluez" on it) it acts as a central that is never powered on, so discovery goes on
// with the other transports.

#include <memory>
#include <string>

#include "pals/common/bluetooth/ble_central.h"

namespace qor::mini_pals::bluetooth {

class bluez_central {
public:
    // bus_address: a D-Bus address to use instead of the system bus (tests run a private bus).
    static std::shared_ptr<ble_central> create(const std::string& bus_address = {});
};

}  // namespace qor::mini_pals::bluetooth
