#pragma once
// The 64-byte HID report of the HID subwoofers, both directions: byte 0 the report id, byte 1
// the payload length (1 to 62), then the payload and padding.

#include <cstddef>
#include <cstdint>

namespace qor::mini_pals::discovery_and_connection {

inline constexpr std::size_t hid_report_size = 64;
inline constexpr std::size_t hid_max_payload = 62;
inline constexpr std::uint8_t hid_output_report_id = 1;
inline constexpr int hid_reply_timeout_ms = 1000;
// hidapi cannot tell the device's longest input report, so replies are read into a buffer of
// the full report size, which holds any payload.
inline constexpr std::size_t hid_reply_buffer_size = hid_report_size;

}  // namespace qor::mini_pals::discovery_and_connection
