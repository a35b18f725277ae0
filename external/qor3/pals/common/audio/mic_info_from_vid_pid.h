#pragma once
// Which capture devices are supported measurement microphones, by USB vendor and product id.

#include <cstdint>
#include <optional>
#include <string_view>

#include "pals/common/audio/microphone_info.h"

namespace qor::mini_pals::acap {

// Nothing when the device is not a supported measurement microphone. "Demo" with both ids 0 is
// the demo microphone.
std::optional<qor::microphone_info> mic_info_from_vid_pid(std::string_view device_name,
                                                          uint16_t vendor_id, uint16_t product_id);

}  // namespace qor::mini_pals::acap
