/*
 * Builds one multi_device_finder from a vector of fixed slots, filling only those whose connection
 * kind is enabled. The slot index is also given to the network finder and to the factories, and
 * since connect is routed by a descriptor's finder_index, it has to match the position in the
 * vector. A kind that is not enabled therefore leaves its slot null instead of shortening the
 * vector.
 */
#include "pals/common/discovery_and_connection/make_finder.h"

#include <algorithm>

#include "pals/common/discovery_and_connection/network_device_finder.h"

namespace qor::mini_pals::discovery_and_connection {

namespace {

bool enabled(std::vector<AppConnection> const& kinds, AppConnection kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::shared_ptr<device_finder> build(finder_factory const& factory, std::size_t index) {
    // With no factory set, an enabled kind leaves a null slot, just like a disabled one.
    return factory ? factory(index) : nullptr;
}

}  // namespace

std::shared_ptr<device_finder> make_finder(std::vector<AppConnection> const& kinds,
                                           std::shared_ptr<device_finder> demo_finder,
                                           finder_config const& config) {
    std::vector<std::shared_ptr<device_finder>> slots(finder_slot_count);
    if (enabled(kinds, AppConnection::demo)) {
        slots[demo_finder_slot] = std::move(demo_finder);
    }
    if (enabled(kinds, AppConnection::network)) {
        slots[network_finder_slot] = std::make_shared<network_device_finder>(network_finder_slot, config.network);
    }
    if (enabled(kinds, AppConnection::bluetooth)) {
        slots[bluetooth_finder_slot] = build(config.bluetooth, bluetooth_finder_slot);
    }
    // One kind fills two slots, and each factory is tested separately, so either may stay null.
    if (enabled(kinds, AppConnection::usb)) {
        slots[usb_finder_slot] = build(config.usb, usb_finder_slot);
        slots[hid_finder_slot] = build(config.hid, hid_finder_slot);
    }
    return std::make_shared<multi_device_finder>(std::move(slots));
}

}  // namespace qor::mini_pals::discovery_and_connection
