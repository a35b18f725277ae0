#pragma once
// A device connection that keeps every text sent through it, on its way to a real connection,
// so that a test can decode what the command engine put on the wire. It can also drop the
// connection when a chosen text is sent, as a device that goes away mid-stream would.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pals/common/discovery_and_connection/dc_exception.h"
#include "pals/common/discovery_and_connection/device_connection.h"

namespace qor::test {

class recording_connection : public mini_pals::discovery_and_connection::device_connection {
public:
    using hook = mini_pals::discovery_and_connection::device_connection_interruption_hook;

    explicit recording_connection(std::shared_ptr<device_connection> inner) : inner_(std::move(inner)) {}

    mini_pals::discovery_and_connection::hdevice_descriptor_t getInfo() override { return inner_->getInfo(); }
    std::size_t sendBytes(void const* data, std::size_t length) override {
        std::function<void(std::string_view)> observer;
        {
            std::lock_guard lock(m_);
            if (down_) {
                throw mini_pals::discovery_and_connection::dc_exception("bad socket", "Socket::check");
            }
            sent_.emplace_back(static_cast<const char*>(data), length);
            if (drops_left_ > 0 && drop_when_ && drop_when_(sent_.back())) {
                // The text is lost on the way and the peer is gone until the connection is reopened.
                --drops_left_;
                ++drops_;
                down_ = true;
                return length;
            }
            observer = on_send_;
        }
        if (observer) {
            observer(std::string_view(static_cast<const char*>(data), length));
        }
        return inner_->sendBytes(data, length);
    }
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override {
        if (is_down()) {
            throw mini_pals::discovery_and_connection::dc_exception("Peer disconnected", "recv");
        }
        return inner_->readBytes(buffer, capacity, timeout);
    }
    bool is_open() override { return !is_down() && inner_->is_open(); }
    void close(hook& h) override { inner_->close(h); }
    void reconnect(hook& h) override {
        inner_->reconnect(h);
        std::lock_guard lock(m_);
        down_ = false;
    }

    // The next `times` sends for which `when` holds each drop the connection.
    void drop_on(std::function<bool(std::string_view sent)> when, int times) {
        std::lock_guard lock(m_);
        drop_when_ = std::move(when);
        drops_left_ = times;
    }
    // How many drops have happened.
    int drops() const {
        std::lock_guard lock(m_);
        return drops_;
    }

    // Every text sent so far, in order, one entry per send.
    std::vector<std::string> sent() const {
        std::lock_guard lock(m_);
        return sent_;
    }
    // Called with every text before it goes on to the device (a test follows what the device
    // is told to play).
    void set_on_send(std::function<void(std::string_view)> f) {
        std::lock_guard lock(m_);
        on_send_ = std::move(f);
    }
    void clear() {
        std::lock_guard lock(m_);
        sent_.clear();
    }

private:
    bool is_down() const {
        std::lock_guard lock(m_);
        return down_;
    }

    std::shared_ptr<device_connection> inner_;
    mutable std::mutex m_;
    std::vector<std::string> sent_;
    std::function<bool(std::string_view)> drop_when_;
    int drops_left_ = 0;
    int drops_ = 0;
    bool down_ = false;
    std::function<void(std::string_view)> on_send_;
};

}  // namespace qor::test
