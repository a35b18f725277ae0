#pragma once
// A connection to one simulated device: sending feeds the device's input queue, reading takes
// from its output queue. Closing or reopening empties both queues and puts the device's
// volatile keys back; destroying the connection also saves the device's state file.

#include <memory>

#include "pals/common/discovery_and_connection/device_connection.h"
#include "simulator/device_shim.h"

namespace qor::device_shim {

class shim_connection : public ::qor::mini_pals::discovery_and_connection::device_connection {
public:
    using descriptor = ::qor::mini_pals::discovery_and_connection::hdevice_descriptor_t;
    using hook = ::qor::mini_pals::discovery_and_connection::device_connection_interruption_hook;

    // device must not be null.
    shim_connection(std::shared_ptr<device_shim> device, descriptor info);
    ~shim_connection() override;
    shim_connection(const shim_connection&) = delete;
    shim_connection& operator=(const shim_connection&) = delete;

    descriptor getInfo() override;
    // Takes every byte, open or not.
    std::size_t sendBytes(void const* data, std::size_t length) override;
    std::size_t readBytes(void* buffer, std::size_t capacity,
                          std::chrono::milliseconds timeout) override;
    bool is_open() override;
    void close(hook& h) override;
    void reconnect(hook& h) override;

private:
    std::shared_ptr<device_shim> device_;
    descriptor info_;
    bool open_ = true;
};

}  // namespace qor::device_shim
