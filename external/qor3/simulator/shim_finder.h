#pragma once
// The finder of the simulated devices: reports them to discovery one per call, in turn, and
// opens connections to them. It sits in the simulator's slot of the multi finder.

#include <cstdint>
#include <memory>
#include <vector>

#include "pals/common/discovery_and_connection/device_finder.h"
#include "simulator/device_shim.h"

namespace qor::device_shim {

namespace dc = ::qor::mini_pals::discovery_and_connection;

// The descriptor of a simulated device at `position` in the finder's list.
dc::hdevice_descriptor_t make_descriptor(const device_shim& device, std::uint16_t position);

class shim_finder : public dc::device_finder {
public:
    // An entry may be empty where creating that device failed; it is never reported.
    explicit shim_finder(std::vector<std::shared_ptr<device_shim>> devices);

    void suspend() override;
    void send_discovery() override;
    bool check_once(dc::hdevice_descriptor_t& out) override;
    // Throws dc_exception "Invalid shim path" ("connect") for a position outside the list or
    // one whose device does not exist.
    std::shared_ptr<dc::device_connection> connect(
        dc::hdevice_descriptor_t const& d, dc::device_connection_interruption_hook& hook) override;

    const std::vector<std::shared_ptr<device_shim>>& devices() const noexcept { return devices_; }

private:
    std::vector<std::shared_ptr<device_shim>> devices_;
    std::uint16_t cursor_ = 0;
};

}  // namespace qor::device_shim
