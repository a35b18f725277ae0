/*
 * Writes real folders, files and links below the root, so that code reading /proc and /sys can be
 * pointed there. Each add method fills the same places: the card's folder and list line under
 * proc, the hardware's folder under sys/devices, and a class entry whose device link leads to that
 * hardware. Each card needs its own index, since creating a link that already exists throws.
 */
#include "support/fakes/fake_sound_tree.h"

#include <fstream>

#include <fmt/format.h>

namespace qor::test {

namespace fs = std::filesystem;

namespace {

// The tree is the fake's own: it writes with the standard streams rather than the test helpers,
// so that it links without GoogleTest.
void write_file(const fs::path& path, const std::string& text, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream out(path, std::ios::binary | mode);
    out << text;
}

}  // namespace

fake_sound_tree::fake_sound_tree(fs::path root) : root_(std::move(root)) {
    fs::create_directories(root_ / "proc" / "asound");
    fs::create_directories(root_ / "sys" / "class" / "sound");
}

// Appends, so the list keeps the order in which cards are added. Index 1 with id Mic gives a line
// starting with " 1 [Mic", the id padded to 15 characters before the bracket closes.
void fake_sound_tree::add_cards_line(unsigned index, const std::string& id, const std::string& driver,
                                     const std::string& name) {
    const fs::path cards = root_ / "proc" / "asound" / "cards";
    write_file(cards, fmt::format("{:2} [{:<15}]: {} - {}\n                      {}\n", index, id, driver, name, name),
               std::ios::app);
}

void fake_sound_tree::add_usb_card(const usb_card& card) {
    const std::string card_name = fmt::format("card{}", card.index);
    const fs::path proc = root_ / "proc" / "asound" / card_name;
    fs::create_directories(proc / (card.capture ? "pcm0c" : "pcm0p"));
    write_file(proc / "id", card.id + "\n");
    if (card.with_proc_usbid) {
        write_file(proc / "usbid", fmt::format("{:04x}:{:04x}\n", card.vendor_id, card.product_id));
    }
    // The target is relative and resolves beside the link: proc/asound/Mic leads to card1. The id
    // must therefore be unique too.
    fs::create_directory_symlink(card_name, root_ / "proc" / "asound" / card.id);
    add_cards_line(card.index, card.id, "USB-Audio", card.product);

    const std::string port = fmt::format("1-{}", card.index);
    const fs::path usb_device = root_ / "sys" / "devices" / "pci0000:00" / "0000:00:14.0" / "usb1" / port;
    // The class link points to this interface, but the vendor and product files sit one level
    // above it, so a reader has to walk up.
    const fs::path usb_interface = usb_device / (port + ":1.0");
    fs::create_directories(usb_interface / "sound" / card_name);
    write_file(usb_device / "idVendor", fmt::format("{:04x}\n", card.vendor_id));
    write_file(usb_device / "idProduct", fmt::format("{:04x}\n", card.product_id));
    write_file(usb_device / "product", card.product + "\n");
    if (!card.manufacturer.empty()) write_file(usb_device / "manufacturer", card.manufacturer + "\n");

    const fs::path cls = root_ / "sys" / "class" / "sound" / card_name;
    fs::create_directories(cls);
    // Relative to the class folder, as ../../../devices and so on, so the link still works when
    // the whole root is moved.
    fs::create_directory_symlink(fs::relative(usb_interface, cls), cls / "device");
}

void fake_sound_tree::add_builtin_card(unsigned index, const std::string& id, const std::string& name) {
    const std::string card_name = fmt::format("card{}", index);
    const fs::path proc = root_ / "proc" / "asound" / card_name;
    fs::create_directories(proc / "pcm0c");
    fs::create_directories(proc / "pcm0p");
    write_file(proc / "id", id + "\n");
    add_cards_line(index, id, "HDA-Intel", name);

    const fs::path pci = root_ / "sys" / "devices" / "pci0000:00" / "0000:00:1f.3";
    fs::create_directories(pci / "sound" / card_name);
    // The PCI folder has vendor but no idVendor, which tells it from a USB device.
    write_file(pci / "vendor", "0x8086\n");
    const fs::path cls = root_ / "sys" / "class" / "sound" / card_name;
    fs::create_directories(cls);
    fs::create_directory_symlink(fs::relative(pci, cls), cls / "device");
}

}  // namespace qor::test
