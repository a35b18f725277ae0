#pragma once
// A device connection that keeps every text sent through it, on its way to a real connection,
// so that a test can decode what the command engine put on the wire.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "pals/common/discovery_and_connection/device_connection.h"

namespace qor::test {

class recording_connection : public mini_pals::discovery_and_connection::device_connection {
public:
    using hook = mini_pals::discovery_and_connection::device_connection_interruption_hook;

    explicit recording_connection(std::shared_ptr<device_connection> inner) : inner_(std::move(inner)) {}

    mini_pals::discovery_and_connection::hdevice_descriptor_t getInfo() override { return inner_->getInfo(); }
    std::size_t sendBytes(void const* data, std::size_t length) override {
        {
            std::lock_guard lock(m_);
            sent_.emplace_back(static_cast<const char*>(data), length);
        }
        return inner_->sendBytes(data, length);
    }
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override {
        return inner_->readBytes(buffer, capacity, timeout);
    }
    bool is_open() override { return inner_->is_open(); }
    void close(hook& h) override { inner_->close(h); }
    void reconnect(hook& h) override { inner_->reconnect(h); }

    // Every text sent so far, in order, one entry per send.
    std::vector<std::string> sent() const {
        std::lock_guard lock(m_);
        return sent_;
    }
    void clear() {
        std::lock_guard lock(m_);
        sent_.clear();
    }

private:
    std::shared_ptr<device_connection> inner_;
    mutable std::mutex m_;
    std::vector<std::string> sent_;
};

}  // namespace qor::test
