#pragma once
// Finds the HID subwoofers: every HID device of the sister vendor that answers with its
// product name and one of the HID subwoofer code names.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pals/common/discovery_and_connection/device_finder.h"
#include "pals/common/hid/hid_backend.h"

namespace qor::mini_pals::discovery_and_connection {

inline constexpr std::size_t hid_finder_index = 4;
inline constexpr std::uint16_t hid_subwoofer_vendor_id = 0x24F3;

struct hid_entry {
    std::uint16_t interface_number = 0;
    std::string path;
    std::string code_name;
    std::string product_name;
    std::string serial_number;
    bool pending = true;
};

class hid_device_finder : public device_finder {
public:
    explicit hid_device_finder(std::shared_ptr<hid_backend> backend, std::size_t finder_index = hid_finder_index);

    void suspend() override;
    // Never raises: a device that cannot be opened or does not answer is skipped.
    void send_discovery() override;
    bool check_once(hdevice_descriptor_t& out) override;
    std::shared_ptr<device_connection> connect(hdevice_descriptor_t const& d,
                                               device_connection_interruption_hook& hook) override;

    std::vector<hid_entry> entries() const;

private:
    std::shared_ptr<hid_backend> backend_;
    std::size_t finder_index_;
    mutable std::mutex mutex_;
    std::vector<hid_entry> entries_;
};

}  // namespace qor::mini_pals::discovery_and_connection
