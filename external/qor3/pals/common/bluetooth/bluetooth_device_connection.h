/*
 * Splits a Bluetooth LE channel into a thin device_connection, which holds the descriptor and a
 * shared context, and the context itself, which is the peripheral's delegate and keeps the
 * received bytes and the state of the step under way. The finder makes the context once the
 * peripheral is connected, calls attach() and then setup(), and wraps it in the connection last.
 * That order matters, because the answers to setup's requests come in through the callbacks that
 * attach() registers.
 */
#pragma once

#include <list>
#include <memory>

#include "pals/common/bluetooth/bluetooth_device_finder.h"
#include "pals/common/discovery_and_connection/device_connection.h"

namespace qor::mini_pals::discovery_and_connection {

class bluetooth_device_connection : public device_connection {
public:
    class context;

    bluetooth_device_connection(hdevice_descriptor_t descriptor, std::shared_ptr<context> ctx);
    ~bluetooth_device_connection() override;

    // Copies the stored descriptor, so it needs neither the link nor a lock.
    hdevice_descriptor_t getInfo() override { return descriptor_; }
    std::size_t sendBytes(void const* data, std::size_t length) override;
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
    bool is_open() override;
    void close(device_connection_interruption_hook& hook) override;
    void reconnect(device_connection_interruption_hook& hook) override;

private:
    hdevice_descriptor_t descriptor_;
    std::shared_ptr<context> context_;
};

// The context must be owned by a shared_ptr before shared_from_this() can work, so that call is
// not available inside the constructor; attach() is a separate call made afterwards.
// on_link_event() runs with the finder's non-recursive mutex held, so it must not call the
// finder's set_listener(), remove_listener() or disconnect(), which lock that mutex again.
class bluetooth_device_connection::context : public bluetooth::ble_peripheral_delegate,
                                             public std::enable_shared_from_this<context> {
public:
    // Numbered separately from the finder context's enum of the same name: disconnecting is 7 here
    // and 2 there. Both contexts keep the action in a plain int, so the compiler does not catch a
    // mix-up.
    enum action : int {
        none = 0,
        write = 1,
        discover_services = 3,
        discover_characteristics = 4,
        discover_descriptors = 5,
        enable_notifications = 6,
        disconnecting = 7,
        reconnecting = 8,
    };

    context(bluetooth::peripheral_id peripheral, std::shared_ptr<bluetooth_device_finder::context> finder);
    ~context() override;

    // Discovers the service and its first characteristic and turns notifications on.
    void setup(const std::string& service_uuid);
    void send(const std::uint8_t* data, std::size_t length);
    std::size_t read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout);
    void close();
    void reconnect(device_connection_interruption_hook& hook);
    // Registers this context as the peripheral's listener and delegate.
    void attach();

    // Called by the finder context under its mutex.
    void on_link_event(bool connected);

    void on_services(const bluetooth::peripheral_id& p, bool error, const std::vector<std::string>& services) override;
    void on_characteristics(const bluetooth::peripheral_id& p, const std::string& service, bool error,
                            const std::vector<std::string>& characteristics) override;
    void on_notification_state(const bluetooth::peripheral_id& p, const std::string& characteristic,
                               bool error) override;
    void on_value(const bluetooth::peripheral_id& p, const std::string& characteristic, bool error,
                  const std::vector<std::uint8_t>& value) override;
    void on_write(const bluetooth::peripheral_id& p, const std::string& characteristic, bool error) override;

    bool done = false;
    bool result = false;
    std::mutex mutex;
    std::condition_variable cv;
    const bluetooth::peripheral_id peripheral;
    std::string service;
    std::string characteristic;
    std::list<std::uint8_t> received;
    // Lock order is the finder's mutex first, then this context's. Waiting for the finder's mutex
    // while holding this one could deadlock against an incoming on_link_event().
    std::shared_ptr<bluetooth_device_finder::context> finder;
    bool open = true;
    std::string service_uuid;
    int pending_action = none;

private:
    // Issue is a callable taken by forwarding reference, so a lambda can be passed without
    // wrapping it in std::function.
    template <typename Issue>
    void do_async_action(int action, std::chrono::milliseconds timeout, const char* message, Issue&& issue);
    void finish(int action, bool ok);
    void disconnect_from_finder();
};

}  // namespace qor::mini_pals::discovery_and_connection
