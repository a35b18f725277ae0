#pragma once
// How long the Bluetooth LE transport waits for each answer, and its clock. Tests shorten them.

#include <chrono>
#include <functional>

namespace qor::mini_pals::bluetooth {

struct ble_timeouts {
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds disconnect{5000};
    std::chrono::milliseconds setup_step{5000};
    std::chrono::milliseconds write{10000};
    // A connected peripheral does not advertise; it is reported again after this long.
    std::chrono::milliseconds rereport{10000};
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

}  // namespace qor::mini_pals::bluetooth
