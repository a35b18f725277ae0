#include "pals/linux/audio/sound_card_scan.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <system_error>

#include "foundation/hex.h"

namespace qor::mini_pals::acap {

namespace fs = std::filesystem;

namespace {

std::string first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

std::optional<uint16_t> parse_hex16(std::string_view text) {
    const auto value = hex::parse_number(text, hex::any_count, 0xFFFF);
    if (!value) return std::nullopt;
    return static_cast<uint16_t>(*value);
}

std::optional<unsigned> card_index(const std::string& entry) {
    constexpr std::string_view prefix = "card";
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    unsigned value = 0;
    const char* begin = entry.data() + prefix.size();
    const char* end = entry.data() + entry.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool has_capture_pcm(const fs::path& card_dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(card_dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(0, 3, "pcm") == 0 && name.back() == 'c') return true;
    }
    return false;
}

// The card's name as /proc/asound/cards gives it: " N [id    ]: driver - name".
std::string name_from_cards_list(const fs::path& cards_file, unsigned index) {
    std::ifstream in(cards_file);
    std::string line;
    while (std::getline(in, line)) {
        size_t pos = line.find_first_not_of(' ');
        if (pos == std::string::npos) continue;
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(line.data() + pos, line.data() + line.size(), value);
        if (ec != std::errc() || value != index || ptr == line.data() + pos || *ptr != ' ') continue;
        const size_t dash = line.find(" - ");
        if (dash == std::string::npos) return {};
        return line.substr(dash + 3);
    }
    return {};
}

// Reads the USB strings and ids from the device folder the card belongs to: the card hangs
// off a USB interface, whose parent is the USB device holding idVendor, idProduct and product.
void read_usb_device(const fs::path& device_link, sound_card& card) {
    std::error_code ec;
    fs::path dir = fs::canonical(device_link, ec);
    if (ec) return;
    card.device_path = dir.string();
    for (int level = 0; level < 3 && !dir.empty(); ++level, dir = dir.parent_path()) {
        if (!fs::exists(dir / "idVendor", ec)) continue;
        const auto vid = parse_hex16(first_line(dir / "idVendor"));
        const auto pid = parse_hex16(first_line(dir / "idProduct"));
        if (card.vendor_id == 0 && card.product_id == 0 && vid && pid) {
            card.vendor_id = *vid;
            card.product_id = *pid;
        }
        card.name = first_line(dir / "product");
        card.manufacturer = first_line(dir / "manufacturer");
        return;
    }
}

}  // namespace

std::vector<sound_card> scan_sound_cards(const fs::path& root) {
    std::vector<sound_card> cards;
    const fs::path asound = root / "proc" / "asound";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(asound, ec)) {
        const auto index = card_index(entry.path().filename().string());
        if (!index) continue;
        std::error_code dir_ec;
        // /proc/asound also holds id-named links to the card folders; only cardN counts.
        if (!entry.is_directory(dir_ec) || entry.is_symlink(dir_ec)) continue;
        sound_card card;
        card.index = *index;
        card.id = first_line(entry.path() / "id");
        card.has_capture = has_capture_pcm(entry.path());
        const std::string usbid = first_line(entry.path() / "usbid");
        if (const size_t colon = usbid.find(':'); colon != std::string::npos) {
            const auto vid = parse_hex16(std::string_view(usbid).substr(0, colon));
            const auto pid = parse_hex16(std::string_view(usbid).substr(colon + 1));
            if (vid && pid) {
                card.vendor_id = *vid;
                card.product_id = *pid;
            }
        }
        read_usb_device(root / "sys" / "class" / "sound" / entry.path().filename() / "device", card);
        if (card.name.empty()) card.name = name_from_cards_list(asound / "cards", card.index);
        if (card.name.empty()) card.name = card.id;
        cards.push_back(std::move(card));
    }
    std::sort(cards.begin(), cards.end(),
              [](const sound_card& a, const sound_card& b) { return a.index < b.index; });
    return cards;
}

}  // namespace qor::mini_pals::acap
