#pragma once
// The network discovery exchange's well-known address and port.

#include <cstdint>
#include <string>

namespace qor::mini_pals::discovery_and_connection {

inline constexpr std::uint16_t discovery_port = 14999;
inline constexpr const char* discovery_broadcast_address = "255.255.255.255";
inline constexpr const char* discovery_bind_address = "0.0.0.0";

// Where the network finder listens and where it sends its query. The application uses the
// defaults; tests point both at 127.0.0.1.
struct network_discovery_config {
    std::string bind_address = discovery_bind_address;
    std::uint16_t bind_port = discovery_port;
    std::string broadcast_address = discovery_broadcast_address;
    std::uint16_t broadcast_port = discovery_port;
};

}  // namespace qor::mini_pals::discovery_and_connection
