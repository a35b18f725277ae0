#pragma once
// The HID backend over hidapi.

#include <cstddef>
#include <memory>

#include "pals/common/discovery_and_connection/device_finder.h"
#include "pals/common/hid/hid_backend.h"

namespace qor::mini_pals::discovery_and_connection {

std::shared_ptr<hid_backend> hidapi_backend_instance();

// The HID finder of the application, over hidapi.
std::shared_ptr<device_finder> make_hidapi_device_finder(std::size_t finder_index);

}  // namespace qor::mini_pals::discovery_and_connection
