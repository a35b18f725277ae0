/*
 * Runs the device scan on a pool thread and turns what the finder reports into found, updated and
 * lost callbacks. scan() alternates between sending discovery requests and polling for answers;
 * handle() matches each answer to the device list, and sweep() removes devices that have gone
 * silent. A finder that throws a dc_exception while sending or polling is discarded and rebuilt on
 * the next use. list_mutex_ guards the devices and the callbacks, finder_mutex_ the finder
 * pointer. Cancel and pause arrive as exceptions from the token's check points and leave through
 * end_of_scan(), which makes the object ready for another start.
 */
#include "procedures/discovery_proc_impl.h"

#include <algorithm>

#include "device/target_profile_manager.h"
#include "simulator/shim_finder.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger DISCOVERY("DISCOVERY");

using namespace std::chrono_literals;
using mini_pals::discovery_and_connection::dc_exception;
using mini_pals::discovery_and_connection::hdevice_descriptor_t;

constexpr auto loop_sleep = 150ms;
constexpr auto retry_sleep = 50ms;
constexpr auto request_interval = 1s;
constexpr auto silence_limit = 30s;
// Devices kept from an earlier scan start as if last heard 15 s ago, so with a 30 s limit they
// have about 15 s to answer before sweep() reports them lost.
constexpr auto carried_over_age = 15s;
// Caps the answers taken in one pass, so a steady stream of them cannot keep scan() from its check
// points and sweep().
constexpr int polls_per_pass = 100;

}  // namespace

discovery_and_query_proc_impl::discovery_and_query_proc_impl(
    dispatcher_t* dispatcher, const target_profile_manager* manager, std::vector<AppConnection> const& connections,
    std::vector<std::shared_ptr<device_shim::device_shim>> shims, std::string firmware_dir,
    discovery_settings settings)
    : async_base(dispatcher, discovery_pool_threads()),
      connections_(connections),
      shims_(std::move(shims)),
      firmware_dir_(std::move(firmware_dir)),
      settings_(std::move(settings)),
      manager_(manager) {
    QOR_LOG_INFO(DISCOVERY, "discovery_and_query_proc_impl()");
}

discovery_and_query_proc_impl::~discovery_and_query_proc_impl() {
    // Called here, while the members still exist, because the scan running on the pool uses them.
    stop_for_destruction(DISCOVERY, "discovery_and_query_proc_impl");
}

std::shared_ptr<discovery_and_query_proc> create_discovery_and_query_proc(
    dispatcher_t* dispatcher, const target_profile_manager* manager, std::vector<AppConnection> const& connections,
    std::vector<std::shared_ptr<device_shim::device_shim>> shims, std::string firmware_dir,
    discovery_settings settings) {
    return std::make_shared<discovery_and_query_proc_impl>(dispatcher, manager, connections, std::move(shims),
                                                           std::move(firmware_dir), std::move(settings));
}

void discovery_and_query_proc_impl::start_discovery(device_callback on_found, device_callback on_updated,
                                                    device_callback on_lost, std::function<void(err_t)> on_error,
                                                    std::function<void()> on_stopped) {
    // The scan's thread reads all five while it runs and when it ends, which also takes this lock
    // to make the token idle: a start either comes before that (its callbacks are dropped and its
    // on_stopped posted) or starts a new scan. The pool always has threads, so the task is only
    // queued here.
    std::lock_guard<std::mutex> lock(list_mutex_);
    on_found_ = std::move(on_found);
    on_updated_ = std::move(on_updated);
    on_lost_ = std::move(on_lost);
    on_error_ = std::move(on_error);
    on_canceled = std::move(on_stopped);
    start_async_task([this] { scan(); });
}

bool discovery_and_query_proc_impl::is_idle() { return pool.all_busy(); }

std::shared_ptr<mini_pals::discovery_and_connection::device_finder> discovery_and_query_proc_impl::get_finder() {
    std::lock_guard<std::mutex> lock(finder_mutex_);
    // Built on first use and again after finder_failed() has dropped it; the caller's shared
    // pointer keeps a dropped finder alive until its call is over.
    if (!finder_) {
        std::shared_ptr<mini_pals::discovery_and_connection::device_finder> demo;
        if (!shims_.empty()) {
            demo = std::make_shared<device_shim::shim_finder>(shims_);
        }
        finder_ = mini_pals::discovery_and_connection::make_finder(connections_, demo, settings_.finder_config());
    }
    return finder_;
}

void discovery_and_query_proc_impl::finder_failed(const std::exception& e, int& failures) {
    QOR_LOG_ERROR(DISCOVERY, "Got a discovery error: {}", e.what());
    {
        std::lock_guard<std::mutex> lock(finder_mutex_);
        finder_.reset();
    }
    // A cancel or pause leaves here by exception, before this failure is counted, so a scan being
    // stopped does not report it as a network error.
    token.check_point();
    // The first failure of a step is only logged; the second is reported, once.
    if (++failures == 2) {
        report_network_error();
    }
    settings_.clock.sleep(retry_sleep);
}

void discovery_and_query_proc_impl::send_step() {
    // Counted per step: a step that keeps failing reports once, at its second failure, and retries
    // until it succeeds or the token stops it; the next step starts from zero.
    int failures = 0;
    for (;;) {
        try {
            get_finder()->send_discovery();
            token.check_point();
            return;
        } catch (const dc_exception& e) {
            finder_failed(e, failures);
        }
    }
}

void discovery_and_query_proc_impl::poll_step() {
    // After a failure the pass starts over with a new finder and a full count; answers already
    // handled stay in the list.
    int failures = 0;
    for (;;) {
        try {
            auto finder = get_finder();
            for (int i = 0; i < polls_per_pass; ++i) {
                hdevice_descriptor_t d;
                if (!finder->check_once(d)) {
                    break;
                }
                handle(d);
            }
            return;
        } catch (const dc_exception& e) {
            finder_failed(e, failures);
        }
    }
}

void discovery_and_query_proc_impl::sweep() {
    const auto now = settings_.clock.now();
    std::lock_guard<std::mutex> lock(list_mutex_);
    // A partition rather than remove_if, because the silent devices must stay intact behind `gone`
    // for the on_lost_ calls. A device heard exactly 30 s ago stays.
    auto gone = std::stable_partition(devices_.begin(), devices_.end(),
                                      [now](const auto& d) { return now - d->last_seen <= silence_limit; });
    for (auto it = gone; it != devices_.end(); ++it) {
        dispatch_async(dispatcher, on_lost_, std::shared_ptr<dev_info_t>(*it));
    }
    devices_.erase(gone, devices_.end());
}

void discovery_and_query_proc_impl::handle(const hdevice_descriptor_t& d) {
    const target_profile* profile = manager_ != nullptr ? manager_->LookupByModel(d.code_name) : nullptr;
    std::lock_guard<std::mutex> lock(list_mutex_);
    auto known = std::find_if(devices_.begin(), devices_.end(), [&d](const auto& device) {
        const auto k = device->descriptor();
        // All four must match: a device that comes back on another port or path is listed as a new
        // one, and the old entry goes once it is reported unavailable or stays silent too long.
        return k.finder_index == d.finder_index && k.port == d.port && k.path == d.path &&
               k.serial_number == d.serial_number;
    });
    if (known == devices_.end()) {
        if (d.unavailable || profile == nullptr) {
            return;
        }
        devices_.push_back(std::make_shared<dev_info_impl>(d, profile, settings_.clock.now()));
        dispatch_async(dispatcher, on_found_, std::shared_ptr<dev_info_t>(devices_.back()));
        return;
    }
    // Copied because erase() invalidates the iterator, while on_lost_ still needs the device.
    auto device = *known;
    if (d.unavailable || profile == nullptr) {
        devices_.erase(known);
        dispatch_async(dispatcher, on_lost_, std::shared_ptr<dev_info_t>(device));
        return;
    }
    // Changed in place, so the pointer handed out by on_found_ stays the one for this device.
    device->update(d, profile);
    device->last_seen = settings_.clock.now();
    dispatch_async(dispatcher, on_updated_, std::shared_ptr<dev_info_t>(device));
}

void discovery_and_query_proc_impl::report_network_error() {
    std::function<void(err_t)> on_error;
    {
        std::lock_guard<std::mutex> lock(list_mutex_);
        on_error = on_error_;
    }
    // Called without the lock: the user interface may start discovery again while it runs.
    if (on_error) {
        dispatch_sync(dispatcher, on_error, network_error);
    }
}

void discovery_and_query_proc_impl::end_of_scan(bool paused) {
    // Suspended first: once the token is idle a new scan may already be using the finder.
    {
        std::lock_guard<std::mutex> lock(finder_mutex_);
        if (finder_) {
            try {
                finder_->suspend();
            } catch (const dc_exception& e) {
                QOR_LOG_ERROR(DISCOVERY, "Got a discovery error: {}", e.what());
            }
        }
    }
    std::function<void()> ending;
    {
        std::lock_guard<std::mutex> lock(list_mutex_);
        // A pause without an on_paused callback ends like a cancel.
        ending = paused && on_paused ? on_paused : on_canceled;
        // Cleared in the same locked section that resets the token, so a start that follows cannot
        // have its new callbacks wiped.
        on_error_ = nullptr;
        on_found_ = nullptr;
        on_updated_ = nullptr;
        on_lost_ = nullptr;
        restore_cancel_hook();
        token.reset();
    }
    dispatch_async(dispatcher, std::move(ending));
}

void discovery_and_query_proc_impl::scan() {
    try {
        QOR_LOG_INFO(DISCOVERY, "Trying device discovery");
        {
            std::lock_guard<std::mutex> lock(list_mutex_);
            const auto carried = settings_.clock.now() - carried_over_age;
            for (auto& device : devices_) {
                device->last_seen = carried;
                dispatch_async(dispatcher, on_found_, std::shared_ptr<dev_info_t>(device));
            }
        }
        // Taken before the first send, so time spent on its retries counts towards the interval;
        // later rounds measure from the end of the send.
        auto last_request = settings_.clock.now();
        send_step();
        for (;;) {
            token.check_point();
            settings_.clock.sleep(loop_sleep);
            token.check_point();
            // With instant polls, the rounds at 150 to 900 ms after a request sweep and poll, and
            // the one at 1050 ms sends again instead.
            if (settings_.clock.now() - last_request <= request_interval) {
                sweep();
                poll_step();
                token.check_point();
            } else {
                QOR_LOG_INFO(DISCOVERY, "Sending discovery");
                send_step();
                last_request = settings_.clock.now();
            }
            token.check_point();
        }
    } catch (const progress_token::canceled&) {
        end_of_scan(false);
    } catch (const progress_token::paused&) {
        end_of_scan(true);
    } catch (const std::exception& e) {
        // A finder that fails in an unforeseen way ends the scan as a network error.
        QOR_LOG_ERROR(DISCOVERY, "Discovery ended by an unexpected error: {}", e.what());
        // Reported first, because end_of_scan() clears on_error_.
        report_network_error();
        end_of_scan(false);
    }
}

}  // namespace qor
