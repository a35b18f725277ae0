// Connecting to a listed device: each attempt is a task on the discovery pool with a token of
// its own; the user interface gets the connection holder every later procedure shares.

#include "device/connection_helper.h"
#include "device/target_profile.h"
#include "procedures/discovery_proc_impl.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger DISCOVERY("DISCOVERY");

using mini_pals::discovery_and_connection::connection_type;
using mini_pals::discovery_and_connection::dc_exception;
using mini_pals::discovery_and_connection::hdevice_descriptor_t;

}  // namespace

std::function<bool()> discovery_and_query_proc_impl::connect_and_query(
    const dev_info_t& device, bool /*prompt_for_self_update*/, firmware_prompt_callback /*on_firmware_prompt*/,
    std::function<void()> /*on_checking_for_update*/,
    std::function<void(std::string, std::string)> /*on_update_started*/,
    std::function<void(unsigned)> /*on_update_progress*/, passcode_callback /*on_passcode_needed*/,
    std::function<void(err_t)> on_error, std::function<void()> on_canceled_cb, connected_callback on_connected) {
    hdevice_descriptor_t descriptor;
    const target_profile* profile = nullptr;
    {
        std::lock_guard<std::mutex> lock(list_mutex_);
        const auto& impl = static_cast<const dev_info_impl&>(device);
        descriptor = impl.descriptor();
        profile = impl.profile();
    }
    std::shared_ptr<mini_pals::discovery_and_connection::device_finder> finder;
    {
        std::lock_guard<std::mutex> lock(finder_mutex_);
        finder = finder_;
    }
    auto attempt = std::make_shared<progress_token>();
    attempt->try_start();
    pool.post([this, attempt, finder, descriptor, profile, on_error, on_canceled_cb, on_connected] {
        try {
            if (!finder) {
                QOR_LOG_ERROR(DISCOVERY, "Failed to connect to device {}: finder was null", descriptor.friendly_name);
                attempt->reset();
                dispatch_sync(dispatcher, on_error, connection_failed);
                return;
            }
            auto hook = attempt->make_hook();
            std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connection;
            try {
                connection = finder->connect(descriptor, hook);
            } catch (const dc_exception& e) {
                QOR_LOG_ERROR(DISCOVERY, "Failed to connect to device {}: {}", descriptor.friendly_name, e.what());
            }
            attempt->check_point();
            if (!connection) {
                attempt->reset();
                dispatch_sync(dispatcher, on_error, connection_failed);
                return;
            }
            auto holder = std::make_shared<connection_holder>();
            holder->dispatcher = dispatcher;
            holder->engine = std::make_unique<connection_helper>(std::move(connection));
            holder->profile = profile;
            holder->is_demo = descriptor.connection_type == connection_type::demo;
            attempt->commit();
            attempt->reset();
            dispatch_async(dispatcher, on_connected, std::move(holder));
        } catch (const progress_token::canceled&) {
            attempt->reset();
            dispatch_async(dispatcher, on_canceled_cb);
        } catch (const progress_token::paused&) {
            attempt->reset();
            dispatch_async(dispatcher, on_canceled_cb);
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(DISCOVERY, "Connection ended by an unexpected error: {}", e.what());
            attempt->reset();
            dispatch_sync(dispatcher, on_error, internal_error);
        }
    });
    return [attempt] { return attempt->try_cancel(); };
}

}  // namespace qor
