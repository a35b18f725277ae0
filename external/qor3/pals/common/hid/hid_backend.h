#pragma once
// The few HID services the HID finder and connection need, so that they run over hidapi in
// the application and over a fake device in the tests.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::mini_pals::discovery_and_connection {

struct hid_enumerated_device {
    std::string path;
    int interface_number = -1;
    std::wstring serial_number;
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
};

// An open HID device; closed when the last reference goes.
class hid_device_io {
public:
    virtual ~hid_device_io() = default;
    // One output report, its report id first; the count written or -1.
    virtual int write(std::uint8_t const* data, std::size_t length) = 0;
    // One input report; the count read, 0 when none came within `timeout_ms`, -1 on error.
    virtual int read_timeout(std::uint8_t* data, std::size_t length, int timeout_ms) = 0;
};

class hid_backend {
public:
    virtual ~hid_backend() = default;
    // Every HID device of the vendor; product 0 means any product.
    virtual std::vector<hid_enumerated_device> enumerate(std::uint16_t vendor_id, std::uint16_t product_id) = 0;
    // Null when the device cannot be opened.
    virtual std::shared_ptr<hid_device_io> open_path(std::string const& path) = 0;
};

}  // namespace qor::mini_pals::discovery_and_connection
