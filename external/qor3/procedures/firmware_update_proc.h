#pragma once
// Writes a firmware file the user picked into the connected device, waits for the device to
// reboot, finds it again and checks that it reports the version the file carries.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "foundation/version.h"
#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"

namespace qor {

// How the reboot wait sleeps; tests scale it down.
struct firmware_update_timing {
    std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    };
};

class firmware_update_proc : public async_resumable {
public:
    enum err_t : int { start_failed = 0, invalid_update = 1, update_failed = 2 };

    // Starts the update unless one is running.
    virtual void start() = 0;

    static std::unique_ptr<firmware_update_proc> build_firmware_update_proc(
        std::shared_ptr<connection_holder> holder, std::string path, std::function<void(err_t)> on_error,
        std::function<void()> on_canceled, std::function<void(version_t)> on_version,
        std::function<void(double)> on_progress, firmware_update_timing timing = {});
};

}  // namespace qor
