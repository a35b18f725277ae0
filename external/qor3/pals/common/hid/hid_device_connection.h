#pragma once
// The connection to one HID subwoofer. The device protocol travels hex-encoded: a command
// text of hexadecimal digits (and an optional final ";") goes out as one output report, whose
// answer is read at once and handed back as upper-case hexadecimal text ending in ";".

#include <cstdint>
#include <memory>
#include <vector>

#include "pals/common/discovery_and_connection/device_connection.h"
#include "pals/common/hid/hid_backend.h"

namespace qor::mini_pals::discovery_and_connection {

class hid_device_connection : public device_connection {
public:
    // Opens the device at d.path; failure raises "failed to open hid device on path".
    hid_device_connection(std::shared_ptr<hid_backend> backend, hdevice_descriptor_t const& d,
                          device_connection_interruption_hook& hook);

    hdevice_descriptor_t getInfo() override;
    std::size_t sendBytes(void const* data, std::size_t length) override;
    // The caller's time-out is not used: one report is awaited for up to 1000 ms.
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
    bool is_open() override;
    void close(device_connection_interruption_hook& hook) override;
    void reconnect(device_connection_interruption_hook& hook) override;

private:
    void read_reply();

    std::shared_ptr<hid_backend> backend_;
    hdevice_descriptor_t descriptor_;
    std::shared_ptr<hid_device_io> device_;
    std::vector<std::uint8_t> reply_;
    bool reply_pending_ = false;
};

}  // namespace qor::mini_pals::discovery_and_connection
