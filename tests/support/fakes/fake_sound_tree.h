#pragma once
// Builds the parts of /proc/asound and /sys that the sound-card enumeration reads, below a
// root folder, as the kernel lays them out for a USB audio device and for a built-in card.

#include <cstdint>
#include <filesystem>
#include <string>

namespace qor::test {

class fake_sound_tree {
public:
    explicit fake_sound_tree(std::filesystem::path root);

    struct usb_card {
        unsigned index = 1;
        std::string id = "Mic";
        uint16_t vendor_id = 0;
        uint16_t product_id = 0;
        std::string product;       // the USB product string
        std::string manufacturer;
        bool with_proc_usbid = true;  // the driver's /proc/asound/cardN/usbid
        bool capture = true;
    };

    // A USB audio card: /proc/asound/cardN (id, usbid, pcm0c or pcm0p), the cards list line,
    // and /sys/class/sound/cardN/device linking to the USB interface below its USB device.
    void add_usb_card(const usb_card& card);
    // A built-in (PCI) card with capture and playback.
    void add_builtin_card(unsigned index, const std::string& id, const std::string& name);

    const std::filesystem::path& root() const { return root_; }

private:
    void add_cards_line(unsigned index, const std::string& id, const std::string& driver,
                        const std::string& name);

    std::filesystem::path root_;
};

}  // namespace qor::test
