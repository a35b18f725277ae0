#pragma once
// Finds network devices by the UDP discovery exchange: broadcasts the 64-byte query and turns
// valid 64-byte announcements into descriptors. Never blocks: the socket is non-blocking and
// check_once reads at most one datagram.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pals/common/discovery_and_connection/device_finder.h"
#include "pals/common/discovery_and_connection/discovery_port.h"

namespace qor::mini_pals::discovery_and_connection {

class network_device_finder : public device_finder {
public:
    // Opens the UDP socket at once; a socket failure raises dc_exception.
    explicit network_device_finder(std::size_t finder_index,
                                   network_discovery_config config = network_discovery_config{});
    ~network_device_finder() override;

    // Closes and drops the UDP socket; the next send_discovery or check_once reopens it.
    void suspend() override;
    // Sends one query; a failure is logged, drops the socket and is not raised.
    void send_discovery() override;
    bool check_once(hdevice_descriptor_t& out) override;
    // A new TCP connection to the descriptor's path and port.
    std::shared_ptr<device_connection> connect(hdevice_descriptor_t const& d,
                                               device_connection_interruption_hook& hook) override;

    // The UDP port the socket is bound to, 0 while no socket is held.
    std::uint16_t local_port() const;

private:
    struct udp_socket;
    udp_socket& socket();

    std::size_t finder_index_;
    network_discovery_config config_;
    std::unique_ptr<udp_socket> socket_;
};

}  // namespace qor::mini_pals::discovery_and_connection
