/*
 * Builds the card list by joining two views of each card: what the sound system says of it and
 * what its USB device says. The USB details win where they exist, and the sound system's name and
 * id fill the gaps.
 */
#include "pals/linux/audio/sound_card_scan.h"

#include <algorithm>
#include <optional>

#include "foundation/hex.h"

namespace qor::mini_pals::acap {

namespace {

std::optional<uint16_t> parse_hex16(std::string_view text) {
    const auto value = hex::parse_number(text, hex::any_count, 0xFFFF);
    if (!value) return std::nullopt;
    return static_cast<uint16_t>(*value);
}

void take_usb_device(const usb_attributes& usb, sound_card& card) {
    const auto vid = parse_hex16(usb.id_vendor);
    const auto pid = parse_hex16(usb.id_product);
    // The ids are taken as a pair: if either text does not parse, both stay 0, so a card never
    // shows half an identity.
    if (vid && pid) {
        card.vendor_id = *vid;
        card.product_id = *pid;
    }
    card.name = usb.product;
    card.manufacturer = usb.manufacturer;
    card.serial = usb.serial;
}

}  // namespace

std::vector<sound_card> scan_sound_cards(sound_card_source& source) {
    std::vector<sound_card> cards;
    for (const alsa_card& found : source.cards()) {
        sound_card card;
        card.index = found.index;
        card.id = found.id;
        card.has_capture = found.has_capture;
        if (const std::optional<card_device> device = source.device_of(found.index)) {
            card.device_path = device->path;
            if (device->usb) take_usb_device(*device->usb, card);
        }
        // An empty USB product string counts as no name, so the choice falls through from product
        // to card name to short id.
        if (card.name.empty()) card.name = found.name;
        if (card.name.empty()) card.name = card.id;
        cards.push_back(std::move(card));
    }
    // The source may list cards in any order, so the index order promised to callers is made here.
    std::sort(cards.begin(), cards.end(),
              [](const sound_card& a, const sound_card& b) { return a.index < b.index; });
    return cards;
}

}  // namespace qor::mini_pals::acap
