#pragma once
// How a capture device classifies as a supported measurement microphone.

#include <cstdint>

namespace qor {

struct microphone_info {
    int32_t kind = 0;   // 0 a real microphone, 3 the demo microphone
    int32_t model = 0;  // model index 0..3 (the user interface picks name and picture by it)
    int32_t brand = 0;  // 0 the maker's own brand, 1 "Holmund", 2 "Selcourt"
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;

    friend bool operator==(const microphone_info&, const microphone_info&) = default;
};

}  // namespace qor
