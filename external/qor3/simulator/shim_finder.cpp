/*
 * Hands discovery one simulated device per poll and turns a descriptor back into a connection. The
 * list position links the two: make_descriptor stores it in port and connect reads it from there,
 * as path is the same for every device.
 */
#include "simulator/shim_finder.h"

#include <utility>

#include "simulator/shim_connection.h"

namespace qor::device_shim {

namespace {
constexpr const char* DEMO_PATH = "demo mode";
constexpr std::size_t SIMULATOR_SLOT = 0;
}  // namespace

dc::hdevice_descriptor_t make_descriptor(const device_shim& device, std::uint16_t position) {
    dc::hdevice_descriptor_t d;
    d.finder_index = SIMULATOR_SLOT;
    d.unavailable = false;
    d.port = position;
    d.path = DEMO_PATH;
    d.friendly_name = device.friendly_name();
    d.code_name = device.model_code();
    d.serial_number = device.serial_number();
    d.connection_type = dc::connection_type::demo;
    return d;
}

shim_finder::shim_finder(std::vector<std::shared_ptr<device_shim>> devices)
    : devices_(std::move(devices)) {}

void shim_finder::suspend() {}

void shim_finder::send_discovery() {}

bool shim_finder::check_once(dc::hdevice_descriptor_t& out) {
    if (devices_.empty()) {
        return false;
    }
    // The cursor moves before each report, so one call reports each device in turn.
    ++cursor_;
    // With three devices the first reports are 1, 2, 0; with one, the wrap gives 0 on every call.
    if (cursor_ >= devices_.size()) {
        cursor_ = 0;
    }
    const auto& device = devices_[cursor_];
    // An empty entry uses up its turn: out stays untouched and the next call moves on.
    if (!device) {
        return false;
    }
    out = make_descriptor(*device, cursor_);
    return true;
}

std::shared_ptr<dc::device_connection> shim_finder::connect(
    dc::hdevice_descriptor_t const& d, dc::device_connection_interruption_hook&) {
    const std::size_t position = d.port;
    // The range test comes first, so a position outside the list is never used as an index.
    if (position >= devices_.size() || !devices_[position]) {
        throw dc::dc_exception("Invalid shim path", "connect");
    }
    return std::make_shared<shim_connection>(devices_[position], d);
}

}  // namespace qor::device_shim
