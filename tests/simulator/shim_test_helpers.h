#pragma once
// Small tools for driving a simulated device from a test: a clock the test moves by hand, and
// exchanges that wait for the device's replies without assuming anything about its timing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "simulator/device_shim.h"
#include "simulator/device_shim_ozb.h"
#include "support/fakes/test_shim.h"

namespace qor::device_shim::test {

class manual_clock {
public:
    std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms_.load()));
    }
    void advance(std::chrono::milliseconds by) { ms_ += by.count(); }
    device_shim_ozb::clock_function function() {
        return [this] { return now(); };
    }

private:
    std::atomic<std::int64_t> ms_{1'000'000};
};

// Reads until at least `count` bytes have arrived (or patience runs out) and returns them all.
inline std::string read_at_least(device_shim& device, std::size_t count) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + REPLY_PATIENCE;
    char buffer[4096];
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        const auto n = device.take_output(buffer, sizeof buffer, std::chrono::milliseconds(100));
        got.append(buffer, n);
    }
    return got;
}

// Reads until the text received contains `marker` (or patience runs out).
inline std::string read_until(device_shim& device, std::string_view marker) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + REPLY_PATIENCE;
    char buffer[4096];
    while (got.find(marker) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        const auto n = device.take_output(buffer, sizeof buffer, std::chrono::milliseconds(100));
        got.append(buffer, n);
    }
    return got;
}

inline void send(device_shim& device, std::string_view text) {
    device.append_input(text.data(), text.size());
}

// Sends and returns the reply, read until it is at least as long as the expected one: every
// reply of one cycle arrives in one piece, so anything extra of that cycle shows too.
inline std::string exchange(device_shim& device, std::string_view text, std::string_view expected) {
    send(device, text);
    return read_at_least(device, expected.size());
}

}  // namespace qor::device_shim::test
