#pragma once
// The connection kinds an application edition enables.

namespace qor {

enum class AppConnection : int {
    demo = 0,  // simulated devices
    bluetooth = 1,
    network = 2,
    usb = 3,  // USB bulk and USB HID together
};

}  // namespace qor
