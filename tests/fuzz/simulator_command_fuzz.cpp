// Feeds arbitrary bytes, as a client connection would, to a simulated subwoofer of each kind:
// its command parser, its key/value state and its handlers (passcode, factory reset, sweep,
// coefficient upload). Refusals are replies; a crash, a leak or undefined behaviour is a
// finding.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "simulator/device_shim_ozb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using qor::device_shim::device_shim_ozb;
    if (size == 0) {
        return 0;
    }
    // A clock that stands still keeps every run of an input the same.
    const auto frozen = device_shim_ozb::clock_type::time_point(std::chrono::hours(1));
    const auto kind = static_cast<qor::device_shim::OZB_TYPES>(data[0] % 6);
    // No path: nothing is written to disk.
    device_shim_ozb device("", kind, std::istringstream("{}"), [frozen] { return frozen; });
    device.append_input(reinterpret_cast<const char*>(data + 1), size - 1);
    device.run_cycle_now();
    char buffer[4096];
    while (device.take_output(buffer, sizeof buffer, std::chrono::milliseconds(0)) > 0) {
    }
    // A connection closed and reopened, and the same bytes again over the state they left.
    device.reset_volatile();
    device.append_input(reinterpret_cast<const char*>(data + 1), size - 1);
    device.run_cycle_now();
    while (device.take_output(buffer, sizeof buffer, std::chrono::milliseconds(0)) > 0) {
    }
    return 0;
}
