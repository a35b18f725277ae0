#pragma once

#include <mutex>

#include "pals/common/discovery_and_connection/device_finder.h"
#include "procedures/async_base.h"
#include "procedures/discovery_and_query_proc.h"

namespace qor {

class discovery_and_query_proc_impl : public async_base<discovery_and_query_proc> {
public:
    discovery_and_query_proc_impl(dispatcher_t* dispatcher, const target_profile_manager* manager,
                                  std::vector<AppConnection> const& connections,
                                  std::vector<std::shared_ptr<device_shim::device_shim>> shims,
                                  std::string firmware_dir, discovery_settings settings);
    ~discovery_and_query_proc_impl() override;

    void start_discovery(device_callback on_found, device_callback on_updated, device_callback on_lost,
                         std::function<void(err_t)> on_error, std::function<void()> on_stopped) override;
    std::function<bool()> connect_and_query(const dev_info_t& device, bool prompt_for_self_update,
                                            firmware_prompt_callback on_firmware_prompt,
                                            std::function<void()> on_checking_for_update,
                                            std::function<void(std::string, std::string)> on_update_started,
                                            std::function<void(unsigned)> on_update_progress,
                                            passcode_callback on_passcode_needed, std::function<void(err_t)> on_error,
                                            std::function<void()> on_canceled,
                                            connected_callback on_connected) override;
    bool is_idle() override;

    // The finder, built when empty (connections reuse the scan's).
    std::shared_ptr<mini_pals::discovery_and_connection::device_finder> get_finder();
    const std::string& firmware_directory() const { return firmware_dir_; }

private:
    void scan();
    void send_step();
    void poll_step();
    void sweep();
    void handle(const mini_pals::discovery_and_connection::hdevice_descriptor_t& d);
    // Logs a finder failure, drops the finder and reports the step's second failure.
    void finder_failed(const std::exception& e, int& failures);
    // Posts on_error synchronously (through a copy taken under list_mutex_).
    void report_network_error();
    // Suspends the finder, drops the callbacks, makes the token idle and posts on_stopped.
    void end_of_scan(bool paused);

    std::mutex finder_mutex_;
    std::shared_ptr<mini_pals::discovery_and_connection::device_finder> finder_;
    // A copy: callers may hand in a temporary list.
    const std::vector<AppConnection> connections_;
    std::vector<std::shared_ptr<device_shim::device_shim>> shims_;
    std::string firmware_dir_;
    discovery_settings settings_;

    std::mutex list_mutex_;
    const target_profile_manager* manager_;
    // With the base's on_canceled, guarded by list_mutex_ as well.
    std::function<void(err_t)> on_error_;
    std::vector<std::shared_ptr<dev_info_impl>> devices_;
    device_callback on_found_;
    device_callback on_updated_;
    device_callback on_lost_;
};

}  // namespace qor
