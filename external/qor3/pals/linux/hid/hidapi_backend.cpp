/*
 * Lists and opens HID devices through hidapi. The shared backend's enumerate() yields paths, and
 * open_path() turns one into a device object that owns the hidapi handle. Reads and writes go
 * straight through that object, and the finder factory passes the same backend to each finder.
 */
#include "pals/linux/hid/hidapi_backend.h"

#include <hidapi.h>

#include <mutex>

#include "pals/common/hid/hid_device_finder.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

class hidapi_device : public hid_device_io {
public:
    explicit hidapi_device(hid_device* device) : device_(device) {}
    // The handle is closed here, so nothing may use it once the last shared_ptr from open_path()
    // is gone.
    ~hidapi_device() override { hid_close(device_); }

    int write(std::uint8_t const* data, std::size_t length) override { return hid_write(device_, data, length); }
    // hidapi's result passes through unchanged: 0 means the time ran out without a report, -1 an
    // error.
    int read_timeout(std::uint8_t* data, std::size_t length, int timeout_ms) override {
        return hid_read_timeout(device_, data, length, timeout_ms);
    }

private:
    hid_device* device_;
};

class hidapi_backend : public hid_backend {
public:
    hidapi_backend() {
        // Its result is not looked at: a failed start shows as an empty enumeration.
        static std::once_flag once;
        std::call_once(once, [] { (void)hid_init(); });
    }

    std::vector<hid_enumerated_device> enumerate(std::uint16_t vendor_id, std::uint16_t product_id) override {
        std::vector<hid_enumerated_device> out;
        hid_device_info* list = hid_enumerate(vendor_id, product_id);
        for (hid_device_info* d = list; d != nullptr; d = d->next) {
            hid_enumerated_device e;
            // Path and serial number may be null; the device is still listed, with an empty string
            // instead.
            e.path = d->path ? d->path : "";
            e.interface_number = d->interface_number;
            e.serial_number = d->serial_number ? d->serial_number : L"";
            e.vendor_id = d->vendor_id;
            e.product_id = d->product_id;
            out.push_back(std::move(e));
        }
        // Frees the whole list, so entries must be read before this. A null list is accepted.
        hid_free_enumeration(list);
        return out;
    }

    std::shared_ptr<hid_device_io> open_path(std::string const& path) override {
        hid_device* device = hid_open_path(path.c_str());
        if (!device) return nullptr;
        return std::make_shared<hidapi_device>(device);
    }
};

}  // namespace

std::shared_ptr<hid_backend> hidapi_backend_instance() {
    static const std::shared_ptr<hid_backend> backend = std::make_shared<hidapi_backend>();
    return backend;
}

std::shared_ptr<device_finder> make_hidapi_device_finder(std::size_t finder_index) {
    return std::make_shared<hid_device_finder>(hidapi_backend_instance(), finder_index);
}

}  // namespace qor::mini_pals::discovery_and_connection
