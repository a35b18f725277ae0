#pragma once
// Discovery keeps a live list of the supported devices on every enabled transport, and
// connects to the one the user picks. One object serves every discovery screen.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/engine_clock.h"
#include "pals/common/discovery_and_connection/app_connection.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"
#include "procedures/dev_info.h"
#include "procedures/dispatcher.h"

namespace qor {

class target_profile_manager;
namespace device_shim {
class device_shim;
}

class discovery_and_query_proc : public async_proc {
public:
    enum err_t : int {
        firmware_update_required = 0,
        network_error = 1,
        connection_failed = 2,
        internal_error = 3,
        update_failed = 4,
    };
    enum firmware_prompt_result_t : int { update = 0, ignore = 1 };

    using device_callback = std::function<void(std::shared_ptr<dev_info_t>)>;

    using firmware_prompt_callback = std::function<void(std::string current, std::string offered,
                                                        std::function<void(firmware_prompt_result_t)> answer)>;
    using passcode_callback = std::function<void(std::function<void(std::string)> answer)>;
    using connected_callback = std::function<void(std::shared_ptr<connection_holder>)>;

    virtual void start_discovery(device_callback on_found, device_callback on_updated, device_callback on_lost,
                                 std::function<void(err_t)> on_error, std::function<void()> on_stopped) = 0;
    // Connects to a device the scan delivered; the result cancels this attempt.
    virtual std::function<bool()> connect_and_query(
        const dev_info_t& device, bool prompt_for_self_update, firmware_prompt_callback on_firmware_prompt,
        std::function<void()> on_checking_for_update, std::function<void(std::string, std::string)> on_update_started,
        std::function<void(unsigned)> on_update_progress, passcode_callback on_passcode_needed,
        std::function<void(err_t)> on_error, std::function<void()> on_canceled, connected_callback on_connected) = 0;
    virtual bool is_idle() = 0;
};

// Time as discovery sees it; tests run the scan on a virtual clock.
struct discovery_clock {
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    };
};

// What the platform's finder is built with (the network's discovery address among it) and the
// clock; the application keeps the defaults.
struct discovery_settings {
    std::function<mini_pals::discovery_and_connection::finder_config()> finder_config =
        [] { return mini_pals::discovery_and_connection::default_finder_config(); };
    discovery_clock clock;
    using connection_wrapper = std::function<std::shared_ptr<mini_pals::discovery_and_connection::device_connection>(
        std::shared_ptr<mini_pals::discovery_and_connection::device_connection>)>;
    // When set, every connection the finder opens is handed through it before the engine takes
    // it (tests put a recording wrapper around the device's connection).
    connection_wrapper wrap_connection;
    // The clock of the command engine each connection gets, which serves the query and every
    // procedure run over the connection afterwards; empty: the system clock. Tests pass one that
    // skips the families' pauses.
    std::shared_ptr<engine_clock> command_clock;
};

std::shared_ptr<discovery_and_query_proc> create_discovery_and_query_proc(
    dispatcher_t* dispatcher, const target_profile_manager* manager, std::vector<AppConnection> const& connections,
    std::vector<std::shared_ptr<device_shim::device_shim>> shims, std::string firmware_dir,
    discovery_settings settings = {});

}  // namespace qor
