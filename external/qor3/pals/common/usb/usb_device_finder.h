#pragma once
// Finds the attached USB devices that the USB device table knows and opens connections to
// them. A device is keyed by its system-unique address (bus and device address), so two
// devices of the same model on two buses are both listed.

#include <cstddef>
#include <memory>
#include <vector>

#include "pals/common/discovery_and_connection/device_finder.h"
#include "pals/common/usb/usb_backend.h"
#include "pals/common/usb/usb_connection_options.h"
#include "pals/common/usb/usb_devices.h"

namespace qor::mini_pals::discovery_and_connection {

inline constexpr std::size_t usb_finder_index = 3;

// One device found; the finder's list keeps it, in the order first found, for good.
struct usb_finder_entry {
    std::shared_ptr<usb_device> device;  // renewed by every enumeration, taken by connect
    usb_devices::usb_device_info info;
};

class usb_device_finder : public device_finder {
public:
    explicit usb_device_finder(std::shared_ptr<usb_backend> backend,
                               std::size_t finder_index = usb_finder_index,
                               usb_connection_options options = {});

    void suspend() override;
    // Enumerates the buses; a device that cannot be read is skipped. Only a backend that
    // cannot start or enumerate raises.
    void send_discovery() override;
    // Each device still attached is reported once after each send_discovery.
    bool check_once(hdevice_descriptor_t& out) override;
    // Opens the device reported with d.port; older subwoofers come wrapped in the legacy
    // decorator, already through its start-up sequence.
    std::shared_ptr<device_connection> connect(hdevice_descriptor_t const& d,
                                               device_connection_interruption_hook& hook) override;

    std::vector<usb_finder_entry> const& entries() const { return entries_; }

private:
    void ensure_init();
    std::vector<usb_finder_entry> read_devices(std::vector<std::shared_ptr<usb_device>> const& devices);

    std::shared_ptr<usb_backend> backend_;
    std::size_t finder_index_;
    usb_connection_options options_;
    bool initialised_ = false;
    std::vector<usb_finder_entry> entries_;
    std::vector<std::uint16_t> skipped_logged_;
};

}  // namespace qor::mini_pals::discovery_and_connection
