#pragma once
// One connection attempt: what it needs, moved into its task, and its steps as plain functions.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "device/connection_helper.h"
#include "pals/common/discovery_and_connection/device_finder.h"
#include "pals/common/discovery_and_connection/hdevice_descriptor.h"
#include "procedures/basic_threadpool.h"
#include "procedures/connection_holder.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/dispatcher.h"
#include "procedures/passcode_manager.h"
#include "procedures/progress_token.h"

namespace qor::discovery_detail {

// How long the firmware check sleeps; tests make it instant.
struct firmware_pauses {
    std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    };
};

struct connection_target {
    using err_t = discovery_and_query_proc::err_t;

    dispatcher_t* dispatcher = nullptr;
    std::shared_ptr<mini_pals::discovery_and_connection::device_finder> finder;
    mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor;
    bool prompt_for_self_update = false;
    const target_profile* profile = nullptr;
    discovery_and_query_proc::connected_callback on_connected;
    discovery_and_query_proc::firmware_prompt_callback on_firmware_prompt;
    std::function<void()> on_checking_for_update;
    std::function<void(std::string, std::string)> on_update_started;
    std::function<void(unsigned)> on_update_progress;
    discovery_and_query_proc::passcode_callback on_passcode_needed;
    std::function<void(err_t)> on_error;
    std::function<void()> on_canceled;
    std::shared_ptr<progress_token> token;
    std::string firmware_dir;
    firmware_pauses pauses;
    discovery_settings::connection_wrapper wrap_connection;
    std::shared_ptr<engine_clock> command_clock;
    // The last percentage the upload's progress function reported.
    int last_percent = 0;
};

struct connection_target_handler {
    // Queues the attempt on the pool (runs it here when the pool has no thread).
    static void connect(basic_threadpool& pool, connection_target&& target);
    static void connect_impl(connection_target& target);
    static void query(connection_target& target,
                      std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connection);
    // False when it has reported an error. `manager` stays null when the device has no
    // passcode step.
    static bool build_passcode_manager(connection_target& target, connection_helper& engine,
                                       passcode_manager*& manager);
    // False when it has reported an error (the token committed).
    static bool check_firmware(connection_target& target, connection_helper& engine, property_container& properties);
};

// True: install; false: do not.
bool do_fw_prompt(dispatcher_t* dispatcher, connection_target& target, std::string current, std::string offered);

// Commits the token and runs on_error (a pending cancel turns this into the canceled ending).
void report_error(connection_target& target, discovery_and_query_proc::err_t e);

}  // namespace qor::discovery_detail
