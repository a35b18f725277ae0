#pragma once
// The bulk-pipe connection to one USB device: opens the device's CDC-data interface (the
// vendor-specific one on older subwoofers), writes to its OUT pipe, reads from its IN pipe and
// sends vendor requests. Reads and writes wait for their transfer with a time-out and cancel
// it when the time is up.

#include <cstdint>
#include <memory>
#include <optional>

#include "pals/common/usb/usb_backend.h"
#include "pals/common/usb/usb_connection_options.h"
#include "pals/common/usb/usb_device_connection.h"
#include "pals/common/usb/usb_devices.h"

namespace qor::mini_pals::discovery_and_connection {

inline constexpr std::uint8_t usb_class_cdc_data = 0x0A;
inline constexpr std::uint8_t usb_class_vendor_specific = 0xFF;

class usb_device_connection_impl : public usb_device_connection {
public:
    // Created closed; reconnect opens it.
    usb_device_connection_impl(std::shared_ptr<usb_backend> backend, hdevice_descriptor_t descriptor,
                               usb_devices::usb_device_info info, std::shared_ptr<usb_device> device,
                               usb_connection_options options = {});
    ~usb_device_connection_impl() override;

    hdevice_descriptor_t getInfo() override;
    std::size_t sendBytes(void const* data, std::size_t length) override;
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
    bool is_open() override;
    void close(device_connection_interruption_hook& hook) override;
    void reconnect(device_connection_interruption_hook& hook) override;
    bool usb_send_vsr(int value) override;
    void usb_set_option(int value) override;

    std::uint16_t max_packet_size() const { return max_packet_size_; }

private:
    void close_internal();
    void open_internal();
    std::shared_ptr<usb_device> find_device();
    void configure_older_subwoofer(usb_device_ids const& ids);
    bool setup_interface(usb_interface_info const& found);

    std::shared_ptr<usb_backend> backend_;
    hdevice_descriptor_t descriptor_;
    usb_devices::usb_device_info info_;
    usb_connection_options options_;
    std::shared_ptr<usb_device> device_;
    std::shared_ptr<usb_device_handle> handle_;
    bool open_ = false;
    std::optional<std::uint8_t> interface_number_;
    std::optional<std::uint8_t> in_endpoint_;
    std::optional<std::uint8_t> out_endpoint_;
    std::uint16_t max_packet_size_ = 0;
};

}  // namespace qor::mini_pals::discovery_and_connection
