#pragma once
// What the sound-card scan is told about the cards: ALSA's card API lists them (index, id, name,
// whether one of their PCMs captures) and libudev gives the device each one hangs off, with the
// USB device above it. The system's source asks the two libraries; tests give a fake.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qor::mini_pals::acap {

// One card as ALSA's control interface describes it.
struct alsa_card {
    unsigned index = 0;        // N of hw:N
    std::string id;            // snd_ctl_card_info_get_id ("Mic")
    std::string name;          // snd_ctl_card_info_get_name
    bool has_capture = false;  // at least one PCM device with a capture stream
};

// The USB device's attributes as udev reads them, unparsed ("1b35"); empty when absent.
struct usb_attributes {
    std::string id_vendor;
    std::string id_product;
    std::string serial;
    std::string product;
    std::string manufacturer;
};

// The device a card belongs to.
struct card_device {
    std::string path;                  // the card's parent device in sysfs
    std::optional<usb_attributes> usb;  // none when the card is not on USB
};

class sound_card_source {
public:
    virtual ~sound_card_source() = default;
    // Every card the sound system has, in any order.
    virtual std::vector<alsa_card> cards() = 0;
    // The device of card N; none when udev does not know the card.
    virtual std::optional<card_device> device_of(unsigned index) = 0;
};

// ALSA and libudev of the running system.
std::shared_ptr<sound_card_source> make_system_sound_card_source();

}  // namespace qor::mini_pals::acap
