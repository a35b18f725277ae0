/*
 * Opens one USB device and carries bytes over its bulk pipes through the backend. A reconnect
 * drops whatever was held, looks the device up on the bus again, claims the wanted interface and
 * records an endpoint per direction; sendBytes and readBytes throw until that has happened. A
 * transfer is submitted, waited for and cancelled when its time runs out, and its result then
 * becomes a byte count or a dc_exception. Closing, destruction, reconnecting and failed opening
 * all release through close_internal, so the open flag, handle and endpoints are reset together.
 */
#include "pals/common/usb/usb_device_connection_impl.h"

#include <algorithm>
#include <cstring>

#include "logging/local_logger.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

qor::mini_pals::logging::LocalLogger LOG_USB("USB_DEVICE");

// As the secondary_id of a table entry, this value accepts a device of any release number.
constexpr std::uint16_t any_release = 0xFFFF;

const char* direction_text(int direction) {
    switch (direction) {
    case 0: return "out";
    case 1: return "in";
    case 2: return "none";
    case 3: return "any";
    default: return "???";
    }
}

const char* transfer_type_text(int type) {
    switch (type) {
    case 0: return "control";
    case 1: return "isoc";
    case 2: return "bulk";
    case 3: return "interrupt";
    case 255: return "any";
    default: return "???";
    }
}

// How a finished read counts: what it brought, or a failure. A cancelled read or one that
// overran still delivers the bytes that arrived.
std::size_t read_count_or_throw(usb_io_result const& r) {
    switch (r.status) {
    case usb_status::ok: return r.count;
    case usb_status::cancelled: return r.count;
    // An overrun that brought nothing has no bytes to deliver, so it leaves the switch and is
    // thrown like the other errors.
    case usb_status::overflow:
        if (r.count > 0) return r.count;
        break;
    default: break;
    }
    throw dc_exception(std::string("unexpected read error on ReadPipeAsync: ") + to_string(r.status),
                       "readBytes");
}

// Stricter than the read side: a cancelled write throws even if some bytes had already gone out,
// so a returned count always comes from a transfer that ended ok.
std::size_t write_count_or_throw(usb_io_result const& r) {
    if (r.status == usb_status::ok) return r.count;
    throw dc_exception(to_string(r.status), "sendBytes");
}

}  // namespace

// Only stores its arguments. The device passed in is not the one that gets opened: reconnect
// releases it first and find_device picks one from a new enumeration, using the ids and address in
// info_.
usb_device_connection_impl::usb_device_connection_impl(std::shared_ptr<usb_backend> backend,
                                                       hdevice_descriptor_t descriptor,
                                                       usb_devices::usb_device_info info,
                                                       std::shared_ptr<usb_device> device,
                                                       usb_connection_options options)
    : backend_(std::move(backend)),
      descriptor_(std::move(descriptor)),
      info_(std::move(info)),
      options_(options),
      device_(std::move(device)) {}

usb_device_connection_impl::~usb_device_connection_impl() {
    QOR_LOG_INFO(LOG_USB, "~usb_device_connection_impl()");
    close_internal();
}

hdevice_descriptor_t usb_device_connection_impl::getInfo() { return descriptor_; }

bool usb_device_connection_impl::is_open() { return open_; }

void usb_device_connection_impl::close(device_connection_interruption_hook&) { close_internal(); }

// Can be called in any state, also twice or after a half-finished open. The interface is given
// back only while open_ is set, and before the handle is dropped, because the call needs the
// handle.
void usb_device_connection_impl::close_internal() {
    if (open_) {
        QOR_LOG_INFO(LOG_USB, "Closing USB");
        if (handle_ && interface_number_) handle_->close_interface(*interface_number_);
        open_ = false;
    }
    interface_number_.reset();
    in_endpoint_.reset();
    out_endpoint_.reset();
    // A transfer still in flight keeps the device handle alive until it completes.
    handle_.reset();
    device_.reset();
}

// Starts from a fully closed state, so nothing from the previous session survives. If opening
// throws, the partly opened device is released before the exception goes on to the caller.
void usb_device_connection_impl::reconnect(device_connection_interruption_hook&) {
    close_internal();
    try {
        open_internal();
    } catch (...) {
        close_internal();
        throw;
    }
    // open_internal can also return without throwing: when no interface has the wanted class, or
    // when setup_interface failed and the connection was closed again. Both end here with open_
    // false.
    if (!handle_ || !open_) throw dc_exception("Failed to reconnect to usb device", "reconnect");
}

std::shared_ptr<usb_device> usb_device_connection_impl::find_device() {
    if (backend_->init() != usb_status::ok) throw dc_exception("error libusb_init", "re_create_handle_for");
    std::vector<std::shared_ptr<usb_device>> devices;
    if (backend_->enumerate(devices) != usb_status::ok)
        throw dc_exception("error libusb_get_device_list", "re_create_handle_for");

    // The device chosen, when it is still attached at its address; otherwise (it came back
    // at another address) the first one with the same ids.
    std::shared_ptr<usb_device> first;
    for (auto const& device : devices) {
        if (!device) continue;
        const usb_device_ids ids = device->ids();
        if (ids.vendor_id != info_.vendor_id || ids.product_id != info_.product_id) continue;
        if (info_.secondary_id != any_release && ids.release_number != info_.secondary_id) continue;
        // The address joins bus and device number: device 5 on bus 1 is 1 * 256 + 5 = 261. A match
        // here wins at once, even if an earlier device with the same ids is already held in
        // `first`.
        if (usb_system_address(ids) == info_.address) return device;
        if (!first) first = device;
    }
    if (!first) throw dc_exception("error couldn't reopen connection", "re_create_handle_for");
    return first;
}

// Selects the first configuration explicitly. It has to run before the interface is claimed, since
// open_internal then searches the interfaces of this same configuration 0. The count is checked
// first, so index 0 exists when the descriptor is asked for.
void usb_device_connection_impl::configure_older_subwoofer(usb_device_ids const& ids) {
    if (ids.configuration_count == 0) throw dc_exception("no configurations available", "open_internal");
    const auto config = handle_->config_descriptor(0);
    if (!config)
        throw dc_exception("Couldn\u2019t get configuration descriptor for index", "open_internal");
    if (handle_->set_configuration(config->configuration_value) != usb_status::ok)
        throw dc_exception("Couldn\u2019t set configuration to value", "open_internal");
}

void usb_device_connection_impl::open_internal() {
    device_ = find_device();
    const usb_device_ids ids = device_->ids();

    usb_status status = usb_status::ok;
    handle_ = device_->open(status);
    if (!handle_) throw dc_exception("couldn't open", "open_internal");
    if (info_.uses_secondary_id) configure_older_subwoofer(ids);

    QOR_LOG_INFO(LOG_USB, "find interface");
    const std::uint8_t wanted = info_.uses_secondary_id ? usb_class_vendor_specific : usb_class_cdc_data;
    // Older subwoofers have just been set to configuration 0; other devices are used in whichever
    // configuration is active. Without a descriptor the search finds nothing.
    const auto config = info_.uses_secondary_id ? handle_->config_descriptor(0)
                                                : handle_->active_config_descriptor();
    const usb_interface_info* found = nullptr;
    if (config) {
        for (auto const& interface : config->interfaces) {
            // The first interface entry of the wanted class wins. The list holds alternate
            // settings as separate entries, so this one need not be setting 0.
            if (interface.interface_class == wanted) {
                found = &interface;
                break;
            }
        }
    }
    if (!found) return;  // reconnect reports it
    QOR_LOG_INFO(LOG_USB, "Interface class {} subclass {}", found->interface_class, found->interface_subclass);

    const usb_status claimed = handle_->open_interface(found->number);
    if (claimed != usb_status::ok) {
        QOR_LOG_ERROR(LOG_USB, "error Unable to open interface: {}", to_string(claimed));
        throw dc_exception("Unable to open the interface", "open_internal");
    }
    interface_number_ = found->number;
    // Set as soon as the claim succeeds and before the pipes are set up, because close_internal
    // gives the interface back only when open_ is true.
    open_ = true;

    // Copy: the descriptor list goes away with `config`.
    const usb_interface_info chosen = *found;
    // setup_interface switches ordinary devices to alternate setting 0, so the endpoints should
    // come from that setting's entry. If the search stopped at setting 1 of interface 1, the entry
    // for interface 1, setting 0 is used instead. Older subwoofers are not switched and keep the
    // entry found.
    std::optional<usb_interface_info> setting0;
    for (auto const& interface : config->interfaces)
        if (interface.number == chosen.number && interface.alternate_setting == 0) setting0 = interface;
    if (!setup_interface(info_.uses_secondary_id || !setting0 ? chosen : *setting0)) {
        QOR_LOG_ERROR(LOG_USB, "error setupInterface");
        close_internal();
    }
}

// Chooses the alternate setting where needed and records the pipes. False means the setting was
// refused; the caller then closes the connection.
bool usb_device_connection_impl::setup_interface(usb_interface_info const& interface) {
    if (!info_.uses_secondary_id) {
        const auto current = handle_->alternate_setting(interface.number);
        QOR_LOG_INFO(LOG_USB, "alternate setting was {}, changing to {}", current ? int(*current) : -1, 0);
        if (handle_->set_alternate_setting(interface.number, 0) != usb_status::ok) {
            QOR_LOG_ERROR(LOG_USB, "error Unable to set the interface's alternate setting to {}", 0);
            return false;
        }
    }
    QOR_LOG_INFO(LOG_USB, "Interface has {} endpoints", interface.endpoints.size());
    int pipe_ref = 0;
    for (auto const& endpoint : interface.endpoints) {
        ++pipe_ref;
        // The top bit of the address gives the direction: 0x81 is an in endpoint, 0x02 an out
        // endpoint. With several in one direction the last one listed is kept. The transfer type
        // is only logged, not checked.
        const int direction = (endpoint.address & usb_endpoint_dir_in) ? 1 : 0;
        const int type = endpoint.attributes & 0x03;
        if (direction == 1)
            in_endpoint_ = endpoint.address;
        else
            out_endpoint_ = endpoint.address;
        // Whatever the direction: the last pipe examined sets it.
        max_packet_size_ = endpoint.max_packet_size;
        QOR_LOG_INFO(LOG_USB, "PipeRef {} direction {} transfer type {} maxPacketSize {}", pipe_ref,
                     direction_text(direction), transfer_type_text(type), endpoint.max_packet_size);
    }
    return true;
}

std::size_t usb_device_connection_impl::sendBytes(void const* data, std::size_t length) {
    if (!open_ || !handle_ || !out_endpoint_) throw dc_exception("error: null interface", "sendBytes");

    usb_status status = usb_status::ok;
    auto transfer = handle_->submit_bulk(*out_endpoint_, static_cast<std::uint8_t const*>(data), length, status);
    if (!transfer) {
        QOR_LOG_ERROR(LOG_USB, "Write failed: {} ({:X})", to_string(status), static_cast<int>(status));
        // A write that cannot even be started closes the connection, so is_open turns false and
        // the caller must reconnect. A failed start in readBytes leaves it open.
        close_internal();
        throw dc_exception("error unable to perform write", "sendBytes");
    }

    if (!transfer->wait_for(options_.write_timeout)) {
        const usb_status cancel = transfer->cancel();
        // Cancelled, or already finished: either way its completion tells what happened.
        // Any other answer leaves it in flight; the transfer keeps its own state until then.
        if (cancel != usb_status::ok && cancel != usb_status::not_found) {
            QOR_LOG_ERROR(LOG_USB, "Write timed out and could not be cancelled: {}", to_string(cancel));
            return 0;
        }
        // The result is valid only after completion, so an accepted cancel must still be waited
        // for. If the write finished just before the cancel, its count is returned as usual; if it
        // was really cancelled, write_count_or_throw throws.
        transfer->wait();
    }
    const std::size_t count = write_count_or_throw(transfer->result());
    QOR_LOG_INFO(LOG_USB, "Wrote {} bytes to bulk endpoint", count);
    return count;
}

// Reads at most one packet per call and returns 0 when nothing arrived in time. A caller that
// wants more has to call again.
std::size_t usb_device_connection_impl::readBytes(void* buffer, std::size_t capacity,
                                                  std::chrono::milliseconds timeout) {
    if (!open_ || !handle_ || !in_endpoint_) throw dc_exception("error: null interface", "readBytes");

    // Older subwoofers are read 8 bytes at a time, others up to the recorded packet size. With a
    // capacity of 256 and a packet size of 64, the request is for 64 bytes.
    const std::size_t packet = info_.uses_secondary_id ? 8 : max_packet_size_;
    const std::size_t size = std::min(capacity, packet);
    if (size == 0) return 0;

    usb_status status = usb_status::ok;
    auto transfer = handle_->submit_bulk(*in_endpoint_, nullptr, size, status);
    if (!transfer) {
        QOR_LOG_ERROR(LOG_USB, "ReadPipeAsync error: {} ({:X})", to_string(status), static_cast<int>(status));
        throw dc_exception("failed to read pipe async", "readBytes");
    }

    // The larger of the two times applies: with the default minimum of 100 ms, a time-out of 10
    // waits 100 and one of 500 waits 500.
    if (!transfer->wait_for(std::max(timeout, options_.min_read_wait))) {
        const usb_status cancel = transfer->cancel();
        if (cancel != usb_status::ok && cancel != usb_status::not_found) return 0;
        transfer->wait();
    }
    const usb_io_result result = transfer->result();
    // Bounded by the size asked for, which is no more than capacity, so the copy cannot run past
    // the caller's buffer.
    const std::size_t count = std::min(read_count_or_throw(result), size);
    if (count > 0) {
        std::memcpy(buffer, transfer->data(), count);
        QOR_LOG_INFO(LOG_USB, "Read {} bytes from bulk endpoint", count);
    }
    return count;
}

// Sends the value in the request's value field with no data stage. Failures are logged and
// returned as false, and the connection stays open.
bool usb_device_connection_impl::usb_send_vsr(int value) {
    if (!open_ || !handle_) {
        QOR_LOG_ERROR(LOG_USB, "ControlRequest failed");
        return false;
    }
    // 0xC0 marks a vendor request to the device itself, in the device-to-host direction. The value
    // field has 16 bits, so a larger number would lose its upper bits.
    const usb_io_result r = handle_->control_transfer(0xC0, 0, static_cast<std::uint16_t>(value), 0,
                                                      nullptr, 0, options_.control_timeout);
    if (r.status != usb_status::ok) {
        QOR_LOG_ERROR(LOG_USB, "ControlRequest failed");
        return false;
    }
    return true;
}

// Does nothing here; it exists to satisfy the interface.
void usb_device_connection_impl::usb_set_option(int) {}

}  // namespace qor::mini_pals::discovery_and_connection
