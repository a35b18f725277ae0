#pragma once
// The sound cards of the system, put together from what ALSA says of each card and what udev
// says of the USB device it hangs off.

#include <cstdint>
#include <string>
#include <vector>

#include "pals/linux/audio/sound_card_source.h"

namespace qor::mini_pals::acap {

struct sound_card {
    unsigned index = 0;          // N of hw:N
    std::string id;              // the card's short id ("Mic")
    std::string name;            // the USB product string, else the card's name
    std::string manufacturer;    // the USB manufacturer string, when there is one
    std::string serial;          // the USB serial number, when there is one
    std::string device_path;     // the card's device folder in sysfs, when there is one
    uint16_t vendor_id = 0;      // 0 when the card is not a USB device
    uint16_t product_id = 0;
    bool has_capture = false;    // at least one capture PCM
};

// Cards in index order; a system without sound cards gives an empty list.
std::vector<sound_card> scan_sound_cards(sound_card_source& source);

}  // namespace qor::mini_pals::acap
