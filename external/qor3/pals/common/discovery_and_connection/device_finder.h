#pragma once
// Discovers the devices of one transport and opens connections to them. Used by one thread
// at a time; every failure is a dc_exception.

#include <memory>

#include "pals/common/discovery_and_connection/dc_exception.h"
#include "pals/common/discovery_and_connection/device_connection.h"
#include "pals/common/discovery_and_connection/device_connection_interruption_hook.h"
#include "pals/common/discovery_and_connection/hdevice_descriptor.h"

namespace qor::mini_pals::discovery_and_connection {

class device_finder {
public:
    virtual ~device_finder() = default;

    // Stops using transport resources while no discovery runs.
    virtual void suspend() = 0;
    // Starts or refreshes discovery (sends a query, enumerates buses).
    virtual void send_discovery() = 0;
    // Reports at most one waiting device by filling every field of `out`; returns false at
    // once when none is waiting. Never blocks.
    virtual bool check_once(hdevice_descriptor_t& out) = 0;
    // Opens a connection to a device this finder reported as `d`; the result is open.
    virtual std::shared_ptr<device_connection> connect(hdevice_descriptor_t const& d,
                                                       device_connection_interruption_hook& hook) = 0;
};

}  // namespace qor::mini_pals::discovery_and_connection
