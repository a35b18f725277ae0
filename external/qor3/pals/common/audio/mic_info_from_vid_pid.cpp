/*
 * Classifies a capture device by matching its USB vendor and product id against a fixed table,
 * after a check for the demo entry. A row gives the model and either a fixed brand or a marker
 * that leaves the brand to the device name.
 */
#include "pals/common/audio/mic_info_from_vid_pid.h"

#include <array>

namespace qor::mini_pals::acap {

namespace {

// A brand of -1 means the brand follows from the device name.
constexpr int32_t brand_by_name = -1;

struct supported_microphone {
    uint16_t vendor_id;
    uint16_t product_id;
    int32_t model;
    int32_t brand;
};

constexpr std::array<supported_microphone, 9> supported_microphones{{
    {0x1B35, 0x1000, 0, brand_by_name},
    {0x1B35, 0x1003, 0, brand_by_name},
    {0x1B35, 0x1001, 0, 0},
    {0x1B35, 0x1004, 0, 0},
    {0x1B35, 0x1005, 3, brand_by_name},
    {0x1B35, 0x1006, 1, 0},
    {0x1B35, 0x100F, 1, 0},
    {0x1B35, 0x1019, 2, 0},
    {0x24F3, 0x1003, 0, 2},
}};

// Case-sensitive, and a match anywhere in the name counts. The result is 0 or 1; brand 2 comes
// only from the table.
int32_t brand_from_name(std::string_view name) {
    const bool own = name.find("Verrin") != std::string_view::npos ||
                     name.find("QOR") != std::string_view::npos;
    return own ? 0 : 1;
}

}  // namespace

std::optional<qor::microphone_info> mic_info_from_vid_pid(std::string_view device_name,
                                                          uint16_t vendor_id, uint16_t product_id) {
    if (device_name == "Demo" && vendor_id == 0 && product_id == 0) {
        return qor::microphone_info{3, 1, 0, 0, 0};
    }
    for (const auto& mic : supported_microphones) {
        // Both ids must match: product 0x1003 is listed under two vendors, with different brand
        // rules.
        if (mic.vendor_id == vendor_id && mic.product_id == product_id) {
            const int32_t brand = mic.brand == brand_by_name ? brand_from_name(device_name) : mic.brand;
            return qor::microphone_info{0, mic.model, brand, vendor_id, product_id};
        }
    }
    return std::nullopt;
}

}  // namespace qor::mini_pals::acap
