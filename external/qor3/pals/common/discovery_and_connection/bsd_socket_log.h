#pragma once
// The logger shared by the network finder and the TCP connection.

#include "logging/local_logger.h"

namespace qor::mini_pals::discovery_and_connection {

qor::mini_pals::logging::LocalLogger& bsd_socket_logger();

}  // namespace qor::mini_pals::discovery_and_connection
