#pragma once
// The Bluetooth LE central as the transport sees it: requests go out at once and are answered
// later by events, all delivered in order on the central's one event thread. A request never
// delivers its event from inside the call, so callers may issue requests while holding the
// locks their event handlers take.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qor::mini_pals::bluetooth {

// A peripheral's stable identifier (its address on Linux).
using peripheral_id = std::string;

class ble_central_delegate {
public:
    virtual ~ble_central_delegate() = default;
    virtual void on_state(bool powered_on) = 0;
    // One advertisement; local_name is empty when the advertisement carried none.
    virtual void on_advertisement(const peripheral_id& peripheral, const std::optional<std::string>& local_name) = 0;
    virtual void on_connected(const peripheral_id& peripheral) = 0;
    virtual void on_connect_failed(const peripheral_id& peripheral) = 0;
    virtual void on_disconnected(const peripheral_id& peripheral) = 0;
};

class ble_peripheral_delegate {
public:
    virtual ~ble_peripheral_delegate() = default;
    // Service and characteristic handles are opaque texts, listed in handle order.
    virtual void on_services(const peripheral_id& peripheral, bool error, const std::vector<std::string>& services) = 0;
    virtual void on_characteristics(const peripheral_id& peripheral, const std::string& service, bool error,
                                    const std::vector<std::string>& characteristics) = 0;
    virtual void on_notification_state(const peripheral_id& peripheral, const std::string& characteristic,
                                       bool error) = 0;
    virtual void on_value(const peripheral_id& peripheral, const std::string& characteristic, bool error,
                          const std::vector<std::uint8_t>& value) = 0;
    virtual void on_write(const peripheral_id& peripheral, const std::string& characteristic, bool error) = 0;
};

class ble_central {
public:
    virtual ~ble_central() = default;

    // Events of the central go to `delegate` while it lives.
    virtual void set_delegate(std::weak_ptr<ble_central_delegate> delegate) = 0;
    virtual bool powered_on() = 0;
    virtual bool is_scanning() = 0;
    // Scans for peripherals offering one of `service_uuids`, every advertisement reported.
    virtual void scan(const std::vector<std::string>& service_uuids) = 0;
    virtual void stop_scan() = 0;

    virtual void connect(const peripheral_id& peripheral) = 0;
    virtual void cancel_connection(const peripheral_id& peripheral) = 0;
    virtual void set_peripheral_delegate(const peripheral_id& peripheral,
                                         std::weak_ptr<ble_peripheral_delegate> delegate) = 0;
    virtual void discover_services(const peripheral_id& peripheral, const std::vector<std::string>& service_uuids) = 0;
    virtual void discover_characteristics(const peripheral_id& peripheral, const std::string& service) = 0;
    virtual void set_notify(const peripheral_id& peripheral, const std::string& characteristic, bool enabled) = 0;
    virtual void write_with_response(const peripheral_id& peripheral, const std::string& characteristic,
                                     const std::vector<std::uint8_t>& value) = 0;
};

}  // namespace qor::mini_pals::bluetooth
