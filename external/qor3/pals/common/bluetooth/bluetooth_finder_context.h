/*
 * Holds the state through which the central's callbacks, the finder and its connections cooperate:
 * the known peripherals, the link listeners and one connect or disconnect step. A step records
 * what it waits for and sleeps on cv until a callback sets done and result. The public methods
 * lock the mutex themselves, so callers must not already hold it.
 */
#pragma once
// Shared between the Bluetooth LE finder and its connections (private to this folder).

#include "pals/common/bluetooth/bluetooth_device_finder.h"

namespace qor::mini_pals::discovery_and_connection {

class bluetooth_device_finder::context : public bluetooth::ble_central_delegate {
public:
    enum action : int { none = 0, connecting = 1, disconnecting = 2 };
    using listener = std::function<void(bool connected)>;

    context(std::shared_ptr<bluetooth::ble_central> central, bluetooth::ble_timeouts timeouts);

    void on_state(bool powered_on) override;
    void on_advertisement(const bluetooth::peripheral_id& p, const std::optional<std::string>& local_name) override;
    void on_connected(const bluetooth::peripheral_id& p) override;
    void on_connect_failed(const bluetooth::peripheral_id& p) override;
    void on_disconnected(const bluetooth::peripheral_id& p) override;

    // The finder steps; each raises dc_exception when no positive answer comes in time.
    void connect_internal(const bluetooth::peripheral_id& p, device_connection_interruption_hook& hook);
    void disconnect(const bluetooth::peripheral_id& p);

    void set_listener(const bluetooth::peripheral_id& p, listener l);
    void remove_listener(const bluetooth::peripheral_id& p);

    // One pair of flags serves both kinds of step, so steps must not overlap: a second one would
    // reset done while the first still waits.
    bool done = false;
    bool result = false;
    std::mutex mutex;
    std::condition_variable cv;
    // At most one entry per peripheral.
    std::vector<std::pair<bluetooth::peripheral_id, listener>> listeners;
    std::shared_ptr<bluetooth::ble_central> central;
    std::map<bluetooth::peripheral_id, std::shared_ptr<peripheral_t>> by_object;
    std::map<std::uint16_t, std::shared_ptr<peripheral_t>> by_number;
    std::uint16_t next_number = 0;
    int pending_action = none;
    // Emptied when a step ends, so that a late answer is not taken for the next step's.
    bluetooth::peripheral_id pending_peripheral;
    const bluetooth::ble_timeouts timeouts;

private:
    void answer(const bluetooth::peripheral_id& p, bool connected);
};

}  // namespace qor::mini_pals::discovery_and_connection
