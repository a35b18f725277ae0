#pragma once
// Hands a written text straight to a simulated device and returns its replies, answered on the
// caller's thread: for connections that reply as they are written (a scripted connection's
// responder, a fake network device's), so that no test waits for the device's own cycle.

#include <chrono>
#include <string>
#include <string_view>

#include "simulator/device_shim.h"

namespace qor::test {

inline std::string shim_answers(device_shim::device_shim& device, std::string_view written) {
    device.append_input(written.data(), written.size());
    // The cycle runs under the device's lock, as the worker's would: whichever of the two ran
    // it, every reply to the text is queued once it returns.
    device.run_cycle_now();
    std::string replies;
    char buffer[4096];
    while (const std::size_t n = device.take_output(buffer, sizeof buffer, std::chrono::milliseconds(0))) {
        replies.append(buffer, n);
    }
    return replies;
}

}  // namespace qor::test
