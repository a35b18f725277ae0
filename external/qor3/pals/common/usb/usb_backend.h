#pragma once
// The few USB services the USB finder and connection need, so that they run over libusb in
// the application and over a fake device in the tests. Nothing here throws: every call
// reports a usb_status and the finder and connection decide what is a failure.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qor::mini_pals::discovery_and_connection {

enum class usb_status {
    ok,
    timeout,
    cancelled,
    stall,
    no_device,
    overflow,
    not_found,  // cancel: the transfer is no longer in flight (it has completed)
    access,
    busy,
    invalid,
    not_supported,
    io_error,
    other,
};

const char* to_string(usb_status status);

struct usb_io_result {
    usb_status status = usb_status::ok;
    std::size_t count = 0;
};

// bEndpointAddress bit 7: 1 = in (device to host).
inline constexpr std::uint8_t usb_endpoint_dir_in = 0x80;

struct usb_endpoint_info {
    std::uint8_t address = 0;     // number and direction bit
    std::uint8_t attributes = 0;  // transfer type in bits 0-1
    std::uint16_t max_packet_size = 0;
    std::uint8_t interval = 0;
};

struct usb_interface_info {
    std::uint8_t number = 0;
    std::uint8_t alternate_setting = 0;
    std::uint8_t interface_class = 0;
    std::uint8_t interface_subclass = 0;
    std::uint8_t interface_protocol = 0;
    std::vector<usb_endpoint_info> endpoints;
};

struct usb_config_info {
    std::uint8_t configuration_value = 0;
    std::vector<usb_interface_info> interfaces;  // every alternate setting of every interface
};

// What the device descriptor and the bus say about one attached device; needs no opening.
struct usb_device_ids {
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    std::uint16_t release_number = 0;  // bcdDevice
    std::uint8_t bus_number = 0;
    std::uint8_t device_address = 0;  // unique per bus only
    std::uint8_t product_string_index = 0;
    std::uint8_t serial_string_index = 0;
    std::uint8_t configuration_count = 0;
};

// One submitted bulk transfer. It completes on a thread of the backend; the transfer owns
// its buffer, so a transfer that outlives its caller never writes into the caller's memory.
class usb_transfer {
public:
    virtual ~usb_transfer() = default;
    // True once the transfer has completed (in any way) within `timeout`.
    virtual bool wait_for(std::chrono::milliseconds timeout) = 0;
    // Until the transfer has completed.
    virtual void wait() = 0;
    // ok: the cancel was accepted and the transfer will complete as cancelled (or with what
    // it had already done); not_found: it is no longer in flight, it has completed or is
    // completing; anything else: the cancel could not be started.
    virtual usb_status cancel() = 0;
    // After completion: how it ended and how many bytes moved; data() holds what was read.
    virtual usb_io_result result() const = 0;
    virtual std::uint8_t const* data() const = 0;
};

// An opened device. Releasing the last reference releases what it claimed and closes it,
// after every transfer started on it has completed.
class usb_device_handle {
public:
    virtual ~usb_device_handle() = default;
    // The raw string descriptor: header and UTF-16LE code units; count is what arrived.
    virtual usb_io_result get_string_descriptor(std::uint8_t index, std::uint16_t langid,
                                                std::uint8_t* data, std::size_t length) = 0;
    // The device's product string as ASCII, empty when it has none.
    virtual std::string product_name() = 0;
    // The descriptor of configuration `index` (0 is the first), or of the active one.
    virtual std::optional<usb_config_info> config_descriptor(std::uint8_t index) = 0;
    virtual std::optional<usb_config_info> active_config_descriptor() = 0;
    // Selects the configuration (nothing to do when it is already the active one).
    virtual usb_status set_configuration(int value) = 0;
    // Detaches a kernel driver bound to the interface (it is given back when the interface
    // is closed), then claims the interface.
    virtual usb_status open_interface(std::uint8_t number) = 0;
    virtual void close_interface(std::uint8_t number) = 0;
    virtual std::optional<std::uint8_t> alternate_setting(std::uint8_t interface_number) = 0;
    virtual usb_status set_alternate_setting(std::uint8_t interface_number, std::uint8_t setting) = 0;
    virtual usb_io_result control_transfer(std::uint8_t request_type, std::uint8_t request,
                                           std::uint16_t value, std::uint16_t index,
                                           std::uint8_t* data, std::uint16_t length,
                                           std::chrono::milliseconds timeout) = 0;
    // Starts a bulk transfer without a time-out of its own; an in endpoint reads up to
    // `length` bytes (data is ignored), an out endpoint writes the `length` bytes of data.
    // Null with the reason in `status` when it cannot be started.
    virtual std::shared_ptr<usb_transfer> submit_bulk(std::uint8_t endpoint, std::uint8_t const* data,
                                                      std::size_t length, usb_status& status) = 0;
};

// One device seen by an enumeration.
class usb_device {
public:
    virtual ~usb_device() = default;
    virtual usb_device_ids ids() = 0;
    // Null with the reason in `status` when the device cannot be opened.
    virtual std::shared_ptr<usb_device_handle> open(usb_status& status) = 0;
};

class usb_backend {
public:
    virtual ~usb_backend() = default;
    // Makes the backend ready; repeated calls after a success do nothing.
    virtual usb_status init() = 0;
    // Every device attached now, in the platform's order.
    virtual usb_status enumerate(std::vector<std::shared_ptr<usb_device>>& out) = 0;
};

// The system-unique address of a device: a device address is unique only per bus.
inline std::uint16_t usb_system_address(usb_device_ids const& ids) {
    return static_cast<std::uint16_t>((ids.bus_number << 8) | ids.device_address);
}

}  // namespace qor::mini_pals::discovery_and_connection
