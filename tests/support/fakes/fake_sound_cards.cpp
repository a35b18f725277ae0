/*
 * Holds two records under one mutex: the list of cards, and what is known of each card's device by
 * index. The add methods fill both and unplug_all empties both, while set_device changes only the
 * second, so a card can stay listed with its device unknown. Reads return copies, which later
 * changes leave alone.
 */
#include "support/fakes/fake_sound_cards.h"

#include <fmt/format.h>

namespace qor::test {

using mini_pals::acap::alsa_card;
using mini_pals::acap::card_device;
using mini_pals::acap::usb_attributes;

void fake_sound_cards::add_usb_card(const usb_card& card) {
    std::lock_guard lock(mutex_);
    // The USB audio driver names the card after the device's product string.
    cards_.push_back({card.index, card.id, card.product, card.capture});
    // Card 1 gets port 1-1 and a path ending in usb1/1-1/1-1:1.0, the interface below its device.
    const std::string port = fmt::format("1-{}", card.index);
    card_device device;
    device.path = fmt::format("/sys/devices/pci0000:00/0000:00:14.0/usb1/{}/{}:1.0", port, port);
    // As udev reads sysfs: lower-case hexadecimal, the line's end taken off, absent strings empty.
    device.usb = usb_attributes{fmt::format("{:04x}", card.vendor_id), fmt::format("{:04x}", card.product_id),
                                card.serial, card.product, card.manufacturer};
    // Adding an index again replaces its device but lists another card.
    devices_[card.index] = std::move(device);
}

void fake_sound_cards::add_builtin_card(unsigned index, const std::string& id, const std::string& name) {
    std::lock_guard lock(mutex_);
    cards_.push_back({index, id, name, true});
    // The absent USB attributes tell this card from a USB one.
    devices_[index] = card_device{"/sys/devices/pci0000:00/0000:00:1f.3", std::nullopt};
}

void fake_sound_cards::set_device(unsigned index, std::optional<card_device> device) {
    std::lock_guard lock(mutex_);
    if (device)
        devices_[index] = std::move(*device);
    else
        devices_.erase(index);
}

void fake_sound_cards::unplug_all() {
    std::lock_guard lock(mutex_);
    cards_.clear();
    devices_.clear();
}

std::vector<alsa_card> fake_sound_cards::cards() {
    std::lock_guard lock(mutex_);
    return cards_;
}

std::optional<card_device> fake_sound_cards::device_of(unsigned index) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(index);
    if (it == devices_.end()) return std::nullopt;
    return it->second;
}

}  // namespace qor::test
