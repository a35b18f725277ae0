#pragma once
// The 64-byte record of the network discovery exchange, the same layout in both directions;
// multi-byte numbers are big-endian on the wire.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pals/common/discovery_and_connection/hdevice_descriptor.h"

namespace qor::mini_pals::discovery_and_connection {

std::uint32_t networkToHost(std::uint32_t value);

struct ndevice_descriptor_t {
    static constexpr std::size_t size = 64;
    static constexpr std::size_t text_field_size = 16;

    char magic[5];            // "PQOR" and its NUL
    std::uint8_t reserved;    // not checked
    std::uint8_t request;     // 1 in the program's query, 0 in announcements
    std::uint8_t unavailable; // 1: the device is not available
    std::uint32_t protocol_version;  // big-endian, must be 1
    std::uint32_t tcp_port;          // big-endian; only the low 16 bits are used
    char friendly_name[text_field_size];
    char code_name[text_field_size];
    char serial_number[text_field_size];

    // The program's query: a valid record in every respect but the request flag, so the
    // program's own broadcast, which it also receives, is never taken for a device.
    static ndevice_descriptor_t makeAnnouncePacket();

    // Protocol version 1, request flag 0, magic "PQOR" with its NUL. Bytes 5 and 7 are not
    // looked at.
    bool isValidInfo() const;

    // Converts a valid announcement; an invalid record raises dc_exception (name "ntoh").
    hdevice_descriptor_t ntoh(std::string address, std::size_t finder_index) const;
};

static_assert(sizeof(ndevice_descriptor_t) == ndevice_descriptor_t::size);

// A 16-byte text field of an announcement: leading blanks dropped; trailing NUL, line feed
// and blank characters dropped; bytes in between kept as they are.
std::string trim_announce_field(const char* field, std::size_t length);

}  // namespace qor::mini_pals::discovery_and_connection
