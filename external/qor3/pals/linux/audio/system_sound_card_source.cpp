/*
 * Answers the scan's questions from the running system: ALSA lists the cards and their capture
 * ability, udev finds the device behind a card. Library handles sit in unique_ptr types with their
 * own deleters, so an early return or continue releases what was opened. Nothing is cached, so a
 * new call sees cards plugged in or removed since the last one.
 */
#include <alsa/asoundlib.h>
#include <libudev.h>

#include <memory>
#include <string>

#include "pals/linux/audio/sound_card_source.h"

namespace qor::mini_pals::acap {

namespace {

struct control_closer {
    void operator()(snd_ctl_t* c) const { snd_ctl_close(c); }
};
struct card_info_freer {
    void operator()(snd_ctl_card_info_t* i) const { snd_ctl_card_info_free(i); }
};
struct pcm_info_freer {
    void operator()(snd_pcm_info_t* i) const { snd_pcm_info_free(i); }
};
struct udev_releaser {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};

using control = std::unique_ptr<snd_ctl_t, control_closer>;
using card_info = std::unique_ptr<snd_ctl_card_info_t, card_info_freer>;
using pcm_info = std::unique_ptr<snd_pcm_info_t, pcm_info_freer>;
using udev_context = std::unique_ptr<udev, udev_releaser>;
using udev_handle = std::unique_ptr<udev_device, udev_releaser>;

// The libraries return null for a missing value, and building a std::string from null is
// undefined, so null becomes an empty string.
std::string text(const char* s) { return s == nullptr ? std::string() : std::string(s); }

std::string attribute(udev_device* device, const char* name) {
    return text(udev_device_get_sysattr_value(device, name));
}

bool has_capture_pcm(snd_ctl_t* ctl) {
    snd_pcm_info_t* raw = nullptr;
    if (snd_pcm_info_malloc(&raw) < 0) return false;
    const pcm_info info(raw);
    // Starting from -1 asks for the first device, and the call writes -1 back after the last one,
    // which ends the loop.
    int device = -1;
    while (snd_ctl_pcm_next_device(ctl, &device) == 0 && device >= 0) {
        // Device, subdevice and stream are the question put to snd_ctl_pcm_info, which fills in
        // the rest, so they are set again before each query.
        snd_pcm_info_set_device(info.get(), static_cast<unsigned>(device));
        snd_pcm_info_set_subdevice(info.get(), 0);
        snd_pcm_info_set_stream(info.get(), SND_PCM_STREAM_CAPTURE);
        // A device without a capture stream answers -ENOENT.
        if (snd_ctl_pcm_info(ctl, info.get()) == 0) return true;
    }
    return false;
}

class system_sound_card_source final : public sound_card_source {
public:
    std::vector<alsa_card> cards() override {
        std::vector<alsa_card> found;
        int index = -1;
        // Card numbers can have gaps: with cards 0 and 2 the index runs -1, 0, 2, -1. A card that
        // fails a step below is skipped, and the walk goes on with the next one.
        while (snd_card_next(&index) == 0 && index >= 0) {
            // A card whose control device this user may not open cannot be captured either.
            snd_ctl_t* raw = nullptr;
            if (snd_ctl_open(&raw, ("hw:" + std::to_string(index)).c_str(), 0) < 0) continue;
            const control ctl(raw);
            snd_ctl_card_info_t* raw_info = nullptr;
            if (snd_ctl_card_info_malloc(&raw_info) < 0) continue;
            const card_info info(raw_info);
            if (snd_ctl_card_info(ctl.get(), info.get()) < 0) continue;
            alsa_card card;
            card.index = static_cast<unsigned>(index);
            card.id = text(snd_ctl_card_info_get_id(info.get()));
            card.name = text(snd_ctl_card_info_get_name(info.get()));
            card.has_capture = has_capture_pcm(ctl.get());
            found.push_back(std::move(card));
        }
        return found;
    }

    std::optional<card_device> device_of(unsigned index) override {
        const udev_context context(udev_new());
        if (!context) return std::nullopt;
        const std::string sysname = "card" + std::to_string(index);
        // The card handle is declared after the context, so it is released first.
        const udev_handle card(udev_device_new_from_subsystem_sysname(context.get(), "sound", sysname.c_str()));
        if (!card) return std::nullopt;
        card_device device;
        // The parents belong to the card's handle: they go with it.
        if (udev_device* parent = udev_device_get_parent(card.get())) device.path = text(udev_device_get_syspath(parent));
        // The direct parent of a USB sound card is usually one interface of the device, which
        // lacks these attributes, so the search climbs to the whole usb_device.
        if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(card.get(), "usb", "usb_device")) {
            device.usb = usb_attributes{attribute(usb, "idVendor"), attribute(usb, "idProduct"),
                                        attribute(usb, "serial"), attribute(usb, "product"),
                                        attribute(usb, "manufacturer")};
        }
        return device;
    }
};

}  // namespace

std::shared_ptr<sound_card_source> make_system_sound_card_source() {
    return std::make_shared<system_sound_card_source>();
}

}  // namespace qor::mini_pals::acap
