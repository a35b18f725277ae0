/*
 * Finds the attached USB devices that the device table knows and builds connections to them.
 * send_discovery enumerates the bus, reads names and serial numbers through read_devices and
 * merges the outcome into entries_, marking what it saw as pending. check_once then hands out one
 * pending entry per call, and connect uses the address in the returned descriptor to find the
 * entry again. So a discovery has to come before the other two, and entries_ carries the state
 * between them.
 */
#include "pals/common/usb/usb_device_finder.h"

#include <algorithm>
#include <array>

#include "logging/local_logger.h"
#include "pals/common/usb/old_ozb_subs_connection.h"
#include "pals/common/usb/usb_device_connection_impl.h"
#include "pals/common/usb/usb_string_descriptor.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

qor::mini_pals::logging::LocalLogger LOG_USB("USB_DEVICE");

constexpr std::uint16_t langid_us_english = 0x0409;
// Room for the 2-byte header and 63 UTF-16 code units, since (128 - 2) / 2 = 63.
constexpr std::size_t serial_descriptor_length = 128;

std::string read_serial_number(usb_device_handle& handle, std::uint8_t index) {
    // Index 0 is the language table, not a text: the device has no serial number.
    if (index == 0) return {};
    std::array<std::uint8_t, serial_descriptor_length> bytes{};
    const usb_io_result r = handle.get_string_descriptor(index, langid_us_english, bytes.data(), bytes.size());
    // The exception is caught in read_devices, so an unreadable serial number leaves out this one
    // device and not the whole discovery.
    if (r.status != usb_status::ok) throw dc_exception("warning DeviceRequest", "getUSBStringDescriptor");
    return text_from_string_descriptor(bytes.data(), std::min(r.count, bytes.size()));
}

}  // namespace

usb_device_finder::usb_device_finder(std::shared_ptr<usb_backend> backend, std::size_t finder_index,
                                     usb_connection_options options)
    : backend_(std::move(backend)), finder_index_(finder_index), options_(options) {
    // A backend that cannot start now is tried again, and reported, by send_discovery.
    try {
        ensure_init();
    } catch (dc_exception const&) {
    }
}

// The flag is set only after a success, so a failed start is tried again on the next call. A null
// backend counts as a failed start.
void usb_device_finder::ensure_init() {
    if (initialised_) return;
    if (!backend_ || backend_->init() != usb_status::ok) throw dc_exception("error libusb_init", "ensure_init");
    initialised_ = true;
}

void usb_device_finder::suspend() {}

std::vector<usb_finder_entry> usb_device_finder::read_devices(
    std::vector<std::shared_ptr<usb_device>> const& devices) {
    std::vector<usb_finder_entry> found;
    for (auto const& device : devices) {
        if (!device) continue;
        const usb_device_ids ids = device->ids();
        const std::uint16_t address = usb_system_address(ids);
        // Devices the table does not know are never opened.
        if (!usb_devices::get_usb_device_info_from(ids.vendor_id, ids.product_id, ids.release_number, {}))
            continue;
        try {
            usb_status status = usb_status::ok;
            auto handle = device->open(status);
            if (!handle)
                throw dc_exception(std::string("error opening the device: ") + to_string(status),
                                   "get_serial_number");
            // Second lookup, now with the product name read from the opened device. It may still
            // reject the device, which is then passed over without a log line.
            auto info = usb_devices::get_usb_device_info_from(ids.vendor_id, ids.product_id,
                                                              ids.release_number, handle->product_name());
            if (!info) continue;
            info->address = address;
            info->serial_number = read_serial_number(*handle, ids.serial_string_index);
            info->pending = true;
            found.push_back({device, std::move(*info)});
            // The device could be read, so its earlier failure is forgotten; if it fails again
            // later, that is logged once more.
            std::erase(skipped_logged_, address);
        } catch (dc_exception const& e) {
            // Said once per device, not at every enumeration.
            if (std::find(skipped_logged_.begin(), skipped_logged_.end(), address) == skipped_logged_.end()) {
                QOR_LOG_ERROR(LOG_USB, "USB device {:04X}:{:04X} at {} skipped: {} ({})", ids.vendor_id,
                              ids.product_id, address, e.what(), e.name);
                skipped_logged_.push_back(address);
            }
        }
    }
    return found;
}

// Throws when the backend cannot start or enumerate; a single unreadable device does not stop it.
// Results are fetched afterwards with check_once.
void usb_device_finder::send_discovery() {
    ensure_init();
    std::vector<std::shared_ptr<usb_device>> devices;
    if (backend_->enumerate(devices) != usb_status::ok)
        throw dc_exception("error libusb_get_device_list", "get_all_usb_devices");

    for (auto& entry : read_devices(devices)) {
        auto same = std::find_if(entries_.begin(), entries_.end(), [&](usb_finder_entry const& e) {
            return e.info.address == entry.info.address && e.info.vendor_id == entry.info.vendor_id &&
                   e.info.product_id == entry.info.product_id;
        });
        // A known device is announced again after each discovery that could read it. It also needs
        // the new device object, because connect moves the old one out of the entry. Its texts
        // stay as first read.
        if (same != entries_.end()) {
            same->info.pending = true;
            same->device = std::move(entry.device);
        } else {
            entries_.push_back(std::move(entry));
        }
    }
}

// Clears the flag of the entry it returns, so two pending devices give true, true, then false. On
// false `out` is left untouched.
bool usb_device_finder::check_once(hdevice_descriptor_t& out) {
    for (auto& entry : entries_) {
        if (!entry.info.pending) continue;
        entry.info.pending = false;
        out.friendly_name = entry.info.friendly_name;
        out.code_name = entry.info.code_name;
        out.serial_number = entry.info.serial_number;
        // The port carries the address that connect searches for, so it must come back unchanged.
        // Device 5 on bus 1 gives port 261 and path "USB: 261".
        out.port = entry.info.address;
        out.path = "USB: " + std::to_string(entry.info.address);
        out.connection_type = connection_type::usb;
        out.unavailable = false;
        out.finder_index = finder_index_;
        return true;
    }
    return false;
}

std::shared_ptr<device_connection> usb_device_finder::connect(hdevice_descriptor_t const& d,
                                                              device_connection_interruption_hook& hook) {
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](usb_finder_entry const& e) { return e.info.address == d.port; });
    if (entry == entries_.end()) throw dc_exception("unrecognized device selected", "take_device_with_address");

    // The entry keeps its texts and ids for the next discovery; only the device moves.
    auto usb = std::make_shared<usb_device_connection_impl>(backend_, d, entry->info, std::move(entry->device),
                                                            options_);
    std::shared_ptr<device_connection> connection = usb;
    // Devices matched by secondary id are the older subwoofers and get the decorator around the
    // plain connection. The wrapper needs the USB type for its vendor requests, which is why `usb`
    // is kept beside the general pointer.
    if (entry->info.uses_secondary_id) connection = usb_devices::wrap_old_usb_subs(usb, options_.legacy_pause);
    // The connection is created closed, so it is opened here through the decorator if there is
    // one. An exception from it passes to the caller, and no connection is returned.
    connection->reconnect(hook);
    return connection;
}

}  // namespace qor::mini_pals::discovery_and_connection
