// Feeds arbitrary bytes to the reading of a network discovery record, as a datagram from
// anyone on the network would arrive. Refusals are fine; a crash or undefined behaviour is a
// finding.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pals/common/discovery_and_connection/dc_exception.h"
#include "pals/common/discovery_and_connection/ndevice_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qor::mini_pals::discovery_and_connection;
    // Only whole records are read; the finder drops datagrams of any other size.
    if (size != ndevice_descriptor_t::size) {
        return 0;
    }
    ndevice_descriptor_t record;
    std::memcpy(&record, data, sizeof record);
    (void)trim_announce_field(record.friendly_name, sizeof record.friendly_name);
    if (!record.isValidInfo()) {
        return 0;
    }
    try {
        const auto found = record.ntoh("127.0.0.1", 0);
        (void)found;
    } catch (const dc_exception&) {
    }
    return 0;
}
