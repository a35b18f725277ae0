/*
 * Discovers subwoofers by opening the vendor's HID devices in turn and asking for their product
 * name and code. A device that answers with a known code gets an entry, identified by its path.
 * The pending flag links the two halves of discovery: a round of queries sets it, and polling
 * clears it as it hands out one descriptor per call. Connecting later opens the device anew from
 * the path in such a descriptor.
 */
#include "pals/common/hid/hid_device_finder.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "pals/common/hid/hg_sub_interface.h"
#include "pals/common/hid/hid_code_names.h"
#include "pals/common/hid/hid_device_connection.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

constexpr std::size_t text_buffer_size = 255;
constexpr std::size_t serial_buffer_size = 512;

std::string narrow(std::wstring const& wide) {
    std::array<char, serial_buffer_size> bytes{};
    // Converts by the current C locale; a character it cannot express makes the whole result
    // empty. At most 511 bytes are taken.
    const std::size_t n = std::wcstombs(bytes.data(), wide.c_str(), bytes.size() - 1);
    if (n == static_cast<std::size_t>(-1)) return {};
    return std::string(bytes.data(), n);
}

}  // namespace

hid_device_finder::hid_device_finder(std::shared_ptr<hid_backend> backend, std::size_t finder_index)
    : backend_(std::move(backend)), finder_index_(finder_index) {}

void hid_device_finder::suspend() {}

void hid_device_finder::send_discovery() {
    // Held through the device queries, so connect and entries wait for the round to end; a silent
    // device can take up to 1000 ms for each of its two requests.
    std::lock_guard lock(mutex_);
    if (!backend_) return;
    for (auto const& found : backend_->enumerate(hid_subwoofer_vendor_id, 0)) {
        auto device = backend_->open_path(found.path);
        if (!device) continue;
        std::array<char, text_buffer_size> name{};
        std::array<char, text_buffer_size> code{};
        const bool named = hg_sub_interface::GetProductName(device.get(), name.data(), name.size());
        const bool coded = hg_sub_interface::GetProductCode(device.get(), code.data(), code.size());
        // Drops the query handle as soon as both answers are in; a connection opens its own.
        device.reset();
        if (!named || !coded || !is_valid_code_name(code.data())) continue;

        auto same = std::find_if(entries_.begin(), entries_.end(),
                                 [&](hid_entry const& e) { return e.path == found.path; });
        if (same != entries_.end()) {
            // A known path is reported again after each round that finds it, with the details read
            // the first time.
            same->pending = true;
            continue;
        }
        hid_entry entry;
        // Keeps the low 16 bits, so the -1 of an unset interface number becomes 65535.
        entry.interface_number = static_cast<std::uint16_t>(found.interface_number & 0xFFFF);
        entry.path = found.path;
        entry.code_name = code.data();
        entry.product_name = name.data();
        entry.serial_number = narrow(found.serial_number);
        entry.pending = true;
        entries_.push_back(std::move(entry));
    }
}

// Hands out the first pending entry and returns false when none is left, so the caller repeats the
// call until then. `out` is unchanged on false.
bool hid_device_finder::check_once(hdevice_descriptor_t& out) {
    for (auto& entry : entries_) {
        if (!entry.pending) continue;
        entry.pending = false;
        out.friendly_name = entry.product_name;
        out.code_name = entry.code_name;
        out.serial_number = entry.serial_number;
        out.port = entry.interface_number;
        out.path = entry.path;
        out.connection_type = connection_type::usb;
        out.unavailable = false;
        out.finder_index = finder_index_;
        return true;
    }
    return false;
}

std::shared_ptr<device_connection> hid_device_finder::connect(hdevice_descriptor_t const& d,
                                                              device_connection_interruption_hook& hook) {
    std::lock_guard lock(mutex_);
    // The constructor opens d.path and raises a dc_exception on failure. The descriptor is not
    // looked up among the entries.
    return std::make_shared<hid_device_connection>(backend_, d, hook);
}

std::vector<hid_entry> hid_device_finder::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace qor::mini_pals::discovery_and_connection
