#pragma once
// An open byte channel to one device. It moves raw bytes only: framing replies, matching them
// to commands, retries and reconnects belong to the command engine. Used by one thread at a
// time. Every failure is a dc_exception; a read time-out is not a failure but 0 bytes.

#include <chrono>
#include <cstddef>

#include "pals/common/discovery_and_connection/dc_exception.h"
#include "pals/common/discovery_and_connection/device_connection_interruption_hook.h"
#include "pals/common/discovery_and_connection/hdevice_descriptor.h"

namespace qor::mini_pals::discovery_and_connection {

class device_connection {
public:
    virtual ~device_connection() = default;

    // A copy of the descriptor the connection was opened with; valid after close.
    virtual hdevice_descriptor_t getInfo() = 0;
    // Writes the bytes; returns the count the transport accepted.
    virtual std::size_t sendBytes(void const* data, std::size_t length) = 0;
    // Waits up to `timeout` for input and copies at most `capacity` bytes; 0 when nothing
    // arrived in time. Never writes a terminator.
    virtual std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) = 0;
    virtual bool is_open() = 0;
    // Releases the transport; the object stays usable for reconnect.
    virtual void close(device_connection_interruption_hook& hook) = 0;
    // Closes if open, then opens again with the stored descriptor.
    virtual void reconnect(device_connection_interruption_hook& hook) = 0;
};

}  // namespace qor::mini_pals::discovery_and_connection
