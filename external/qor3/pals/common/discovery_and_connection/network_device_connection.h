#pragma once
// The TCP byte channel to one network device.

#include <chrono>
#include <cstddef>
#include <memory>

#include "pals/common/discovery_and_connection/device_connection.h"

namespace qor::mini_pals::discovery_and_connection {

class network_device_connection : public device_connection {
public:
    // Connects to d.path (dotted IPv4) and d.port. A blocking wait hands `hook` a cancel
    // action; a cancelled, timed-out or refused connect raises dc_exception (name "connect").
    network_device_connection(hdevice_descriptor_t const& d, device_connection_interruption_hook& hook);
    ~network_device_connection() override;

    hdevice_descriptor_t getInfo() override;
    // Sends every byte, retrying the remainder of a short send, for about one second at most.
    std::size_t sendBytes(void const* data, std::size_t length) override;
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
    bool is_open() override;
    void close(device_connection_interruption_hook& hook) override;
    void reconnect(device_connection_interruption_hook& hook) override;

    // How long a pending connect may take before it is given up.
    static constexpr std::chrono::seconds connect_timeout{30};

private:
    struct context;
    std::unique_ptr<context> context_;
};

}  // namespace qor::mini_pals::discovery_and_connection
