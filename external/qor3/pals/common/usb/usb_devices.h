#pragma once
// The USB devices this program knows: which vendor/product (and, for the older subwoofers,
// which release number) is which model.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qor::usb_devices {

// One known model. A secondary id of -1 matches any release number; any other value names
// the one release number the row applies to, and marks the older subwoofers.
struct usb_device_row {
    std::uint16_t vendor_id;
    std::uint16_t product_id;
    std::int16_t secondary_id;
    std::string_view code_name;
    std::string_view friendly_name;
};

// What the table says about one attached device, plus what the finder adds to it.
struct usb_device_info {
    std::string code_name;
    std::string friendly_name;
    std::string serial_number;  // filled by the finder
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    std::uint16_t secondary_id = 0;  // the device's own release number
    std::uint16_t address = 0;       // filled by the finder
    bool uses_secondary_id = false;  // an older subwoofer
    bool pending = true;             // still to be reported by the finder
};

inline constexpr std::uint16_t primary_vendor_id = 0x1B35;
inline constexpr std::uint16_t sister_vendor_id = 0x24F3;

// The rows, in look-up order.
std::span<const usb_device_row> usb_device_table();

// The first row matching the ids names the model. `device_name` is the device's own product
// name (empty when it has none); it becomes the friendly name unless it merely repeats the
// code name.
std::optional<usb_device_info> get_usb_device_info_from(unsigned short vendor_id,
                                                        unsigned short product_id,
                                                        unsigned short secondary_id,
                                                        std::string&& device_name);

}  // namespace qor::usb_devices
