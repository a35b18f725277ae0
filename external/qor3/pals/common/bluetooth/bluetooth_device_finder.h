#pragma once
// The Bluetooth LE transport: the finder reports the maker's peripherals from their
// advertisements, and each connection moves the command protocol's bytes over one GATT
// characteristic (writes in acknowledged 20-byte chunks, replies as notifications).
// Every asynchronous step is issued and then waited for with its time-out.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "pals/common/bluetooth/ble_central.h"
#include "pals/common/bluetooth/ble_timeouts.h"
#include "pals/common/discovery_and_connection/device_finder.h"

namespace qor::mini_pals::discovery_and_connection {

struct peripheral_t {
    bluetooth::peripheral_id peripheral;
    std::string name;
    std::string model_code;
    std::string identifier;
    std::string service_uuid;  // empty while the model is not in the model table
    std::uint16_t number = 0;
    bool report_pending = false;
    bool connected = false;
    std::chrono::steady_clock::time_point last_report{};
};

class bluetooth_device_finder : public device_finder {
public:
    // The finder context; connections keep it alive and take its mutex before their own.
    class context;

    bluetooth_device_finder(std::size_t finder_index, std::shared_ptr<bluetooth::ble_central> central,
                            bluetooth::ble_timeouts timeouts = {});
    ~bluetooth_device_finder() override;

    void suspend() override;
    void send_discovery() override;
    bool check_once(hdevice_descriptor_t& out) override;
    std::shared_ptr<device_connection> connect(hdevice_descriptor_t const& d,
                                               device_connection_interruption_hook& hook) override;

private:
    std::size_t finder_index_;
    std::shared_ptr<context> context_;
};

}  // namespace qor::mini_pals::discovery_and_connection
