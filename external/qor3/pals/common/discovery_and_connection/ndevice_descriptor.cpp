/*
 * Builds the discovery query and turns received announcements into device descriptors. A record
 * must pass isValidInfo before ntoh reads its fields; ntoh repeats the check itself. Numbers go
 * through networkToHost in both directions, and text fields through trim_announce_field.
 */
#include "pals/common/discovery_and_connection/ndevice_descriptor.h"

#include <cstring>

#include "pals/common/discovery_and_connection/dc_exception.h"

namespace qor::mini_pals::discovery_and_connection {

// Reads the bytes in memory order, so the result does not depend on the host. On a little-endian
// machine 1 becomes 0x01000000, which lies in memory as 00 00 00 01.
std::uint32_t networkToHost(std::uint32_t value) {
    const auto* b = reinterpret_cast<const unsigned char*>(&value);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
           std::uint32_t(b[3]);
}

ndevice_descriptor_t ndevice_descriptor_t::makeAnnouncePacket() {
    ndevice_descriptor_t d;
    // Clears the text fields, port and reserved byte too, so no stack contents go out on the wire.
    std::memset(&d, 0, sizeof d);
    std::memcpy(d.magic, "PQOR", 5);
    d.request = 1;
    d.protocol_version = networkToHost(1);  // the swap is its own inverse
    return d;
}

bool ndevice_descriptor_t::isValidInfo() const {
    return networkToHost(protocol_version) == 1 && request == 0 && std::memcmp(magic, "PQOR", 4) == 0 &&
           magic[4] == 0;
}

// The length is needed because a field that fills all 16 bytes has no NUL. A field of blanks only
// gives an empty string, as end stops at begin.
std::string trim_announce_field(const char* field, std::size_t length) {
    std::size_t begin = 0;
    while (begin < length && field[begin] == ' ') {
        ++begin;
    }
    std::size_t end = length;
    while (end > begin && (field[end - 1] == '\0' || field[end - 1] == '\n' || field[end - 1] == ' ')) {
        --end;
    }
    return std::string(field + begin, end - begin);
}

hdevice_descriptor_t ndevice_descriptor_t::ntoh(std::string address, std::size_t finder_index) const {
    if (!isValidInfo()) {
        throw dc_exception("Can't convert an invalid ndevice_descriptor_t to a hdevice_descriptor_t", "ntoh");
    }
    hdevice_descriptor_t d;
    d.finder_index = finder_index;
    d.unavailable = unavailable == 1;
    // The mask drops the upper half: 0x00011F90 gives port 0x1F90, which is 8080.
    d.port = static_cast<std::uint16_t>(networkToHost(tcp_port) & 0xFFFFu);
    d.path = std::move(address);
    d.friendly_name = trim_announce_field(friendly_name, text_field_size);
    d.code_name = trim_announce_field(code_name, text_field_size);
    d.serial_number = trim_announce_field(serial_number, text_field_size);
    d.connection_type = connection_type::network;
    return d;
}

}  // namespace qor::mini_pals::discovery_and_connection
