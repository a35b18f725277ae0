#pragma once
// Sound cards as ALSA's card API and udev would report them, for a USB audio device and for a
// built-in card, without a sound system.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "pals/linux/audio/sound_card_source.h"

namespace qor::test {

class fake_sound_cards : public mini_pals::acap::sound_card_source {
public:
    struct usb_card {
        unsigned index = 1;
        std::string id = "Mic";
        uint16_t vendor_id = 0;
        uint16_t product_id = 0;
        std::string product;       // the USB product string, also the card's name
        std::string manufacturer;
        std::string serial;
        bool capture = true;
    };

    // A USB audio card: its PCM device captures or plays back, and it hangs off a USB interface
    // below its USB device.
    void add_usb_card(const usb_card& card);
    // A built-in (PCI) card with capture and playback.
    void add_builtin_card(unsigned index, const std::string& id, const std::string& name);
    // What udev tells of card N from now on (none: udev does not know the card).
    void set_device(unsigned index, std::optional<mini_pals::acap::card_device> device);
    // Every card gone, as when the devices are unplugged.
    void unplug_all();

    std::vector<mini_pals::acap::alsa_card> cards() override;
    std::optional<mini_pals::acap::card_device> device_of(unsigned index) override;

private:
    std::mutex mutex_;
    std::vector<mini_pals::acap::alsa_card> cards_;
    std::map<unsigned, mini_pals::acap::card_device> devices_;
};

}  // namespace qor::test
