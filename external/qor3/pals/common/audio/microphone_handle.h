#pragma once
// Microphone handles: one capture device as the audio system describes it, and the shared
// handle the rest of the program passes around.

#include <cstdint>
#include <memory>
#include <string>

#include "pals/common/audio/microphone_info.h"

namespace qor {

namespace mini_pals::acap {
class audio_recorder;
}

struct microphone_handle_base {
    std::string device_uid;    // the audio system's unique device identifier
    std::string name;          // display name (UTF-8)
    std::string manufacturer;
    std::string model_uid;     // "<name>:<vid>:<pid>", the USB ids in hexadecimal
    uint32_t product_id = 0;
    uint32_t vendor_id = 0;
    uint32_t device_id = 0;    // 0 means no device; refreshed at every capture start
};

struct microphone_handle : microphone_handle_base {
    // The input unit of the enumeration that made the handle; keeps it alive.
    std::shared_ptr<mini_pals::acap::audio_recorder> recorder;
    qor::microphone_info info;
    std::string calibration_file_path;  // empty when the built-in correction is used
    std::string calibration_file_name;  // empty when the built-in correction is used
};

qor::microphone_info microphone_info_from_handle(const microphone_handle& handle);

}  // namespace qor
