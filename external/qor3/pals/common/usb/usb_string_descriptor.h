#pragma once
// Text of a USB string descriptor read raw from the device.

#include <cstddef>
#include <cstdint>
#include <string>

namespace qor::mini_pals::discovery_and_connection {

// The low byte of each UTF-16 code unit after the two-byte header, (transferred - 1) / 2
// of them, up to the first NUL. Fewer than two bytes transferred give an empty text; no byte
// past `transferred` is read.
std::string text_from_string_descriptor(std::uint8_t const* data, std::size_t transferred);

}  // namespace qor::mini_pals::discovery_and_connection
