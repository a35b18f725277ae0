#pragma once
// A finder whose announcements and failures the test scripts: each announce() is reported by
// one later check_once; send_discovery and check_once can be made to throw dc_exception.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "pals/common/discovery_and_connection/device_finder.h"

namespace qor::test {

class fake_finder : public mini_pals::discovery_and_connection::device_finder {
public:
    using descriptor = mini_pals::discovery_and_connection::hdevice_descriptor_t;

    void announce(descriptor d) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(d));
    }
    // The next n calls of send_discovery (or check_once) throw.
    std::atomic<int> failing_sends{0};
    std::atomic<int> failing_polls{0};
    // Thrown as something other than a transport failure.
    std::atomic<bool> logic_failure{false};
    std::atomic<int> sends{0};
    std::atomic<int> suspends{0};
    // Connections handed out by connect (null: connect fails).
    std::function<std::shared_ptr<mini_pals::discovery_and_connection::device_connection>(const descriptor&)> on_connect;

    std::size_t pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.size();
    }

    void suspend() override { ++suspends; }
    void send_discovery() override {
        ++sends;
        if (failing_sends > 0) {
            --failing_sends;
            throw mini_pals::discovery_and_connection::dc_exception("network is down", "send_discovery");
        }
    }
    bool check_once(descriptor& out) override {
        if (logic_failure) {
            throw std::logic_error("finder broke");
        }
        if (failing_polls > 0) {
            --failing_polls;
            throw mini_pals::discovery_and_connection::dc_exception("poll failed", "check_once");
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty()) {
            return false;
        }
        out = pending_.front();
        pending_.pop_front();
        return true;
    }
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connect(
        descriptor const& d, mini_pals::discovery_and_connection::device_connection_interruption_hook&) override {
        if (!on_connect) {
            throw mini_pals::discovery_and_connection::dc_exception("refused", "connect");
        }
        return on_connect(d);
    }

private:
    std::mutex mutex_;
    std::deque<descriptor> pending_;
};

}  // namespace qor::test
