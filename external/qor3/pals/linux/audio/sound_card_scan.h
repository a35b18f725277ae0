#pragma once
// The sound cards the kernel reports, read from /proc/asound and sysfs below a root folder
// ("/" on a running system, a prepared tree in tests).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qor::mini_pals::acap {

struct sound_card {
    unsigned index = 0;          // N of /proc/asound/cardN
    std::string id;              // the card's short id ("Mic")
    std::string name;            // the USB product string, else the card's name
    std::string manufacturer;    // the USB manufacturer string, when there is one
    std::string device_path;     // the card's device folder in sysfs, when there is one
    uint16_t vendor_id = 0;      // 0 when the card is not a USB device
    uint16_t product_id = 0;
    bool has_capture = false;    // at least one capture PCM
};

// Cards in index order; a missing /proc/asound (no sound support) gives an empty list.
std::vector<sound_card> scan_sound_cards(const std::filesystem::path& root);

}  // namespace qor::mini_pals::acap
