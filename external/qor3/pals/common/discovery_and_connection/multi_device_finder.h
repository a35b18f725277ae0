#pragma once
// One finder over the five transport slots (0 simulator, 1 network, 2 Bluetooth LE, 3 USB,
// 4 HID), some of them empty. The slot of each finder equals the finder_index it writes into
// its descriptors, so connect is routed by that index. No lock of its own.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "pals/common/discovery_and_connection/device_finder.h"

namespace qor::mini_pals::discovery_and_connection {

inline constexpr std::size_t demo_finder_slot = 0;
inline constexpr std::size_t network_finder_slot = 1;
inline constexpr std::size_t bluetooth_finder_slot = 2;
inline constexpr std::size_t usb_finder_slot = 3;
inline constexpr std::size_t hid_finder_slot = 4;
inline constexpr std::size_t finder_slot_count = 5;

class multi_device_finder : public device_finder {
public:
    // `finders` must hold exactly finder_slot_count slots (empty ones allowed).
    explicit multi_device_finder(std::vector<std::shared_ptr<device_finder>> finders);

    // Call every non-empty slot in slot order; a failure propagates at once.
    void suspend() override;
    void send_discovery() override;
    // Rotating start, one report per call: the cursor moves on after every slot asked, so a
    // transport that always has something to report cannot starve the others.
    bool check_once(hdevice_descriptor_t& out) override;
    // Forwards to the slot named by d.finder_index; an index beyond the slots or an empty
    // slot raises "Invalid connection index selected" (name "connect").
    std::shared_ptr<device_connection> connect(hdevice_descriptor_t const& d,
                                               device_connection_interruption_hook& hook) override;

    std::shared_ptr<device_finder> const& slot(std::size_t index) const { return finders_.at(index); }
    std::size_t cursor() const { return cursor_; }

private:
    std::size_t cursor_ = 0;
    std::vector<std::shared_ptr<device_finder>> finders_;
};

}  // namespace qor::mini_pals::discovery_and_connection
