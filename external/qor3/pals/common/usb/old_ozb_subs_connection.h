#pragma once
// The connection of an older USB subwoofer. These devices do not echo, signal some states by
// vendor requests and need a start-up sequence, so their profile writes angle-bracket
// pseudo-commands that this decorator turns into USB actions and made-up replies; everything
// else goes through to the device unchanged.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "pals/common/usb/usb_device_connection.h"

namespace qor::usb_devices {

using qor::mini_pals::discovery_and_connection::device_connection;
using qor::mini_pals::discovery_and_connection::device_connection_interruption_hook;
using qor::mini_pals::discovery_and_connection::hdevice_descriptor_t;
using qor::mini_pals::discovery_and_connection::usb_device_connection;

// Vendor request values.
inline constexpr int vsr_clear = 0;
inline constexpr int vsr_ready_signal_high = 128;
inline constexpr int vsr_dsp_reset_done = 640;

class old_ozb_subs_connection : public device_connection {
public:
    // `pause` waits between the two start-up vendor requests (100 ms in the application).
    explicit old_ozb_subs_connection(std::shared_ptr<usb_device_connection> inner,
                                     std::function<void(std::chrono::milliseconds)> pause = {});
    ~old_ozb_subs_connection() override;

    hdevice_descriptor_t getInfo() override;
    std::size_t sendBytes(void const* data, std::size_t length) override;
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
    bool is_open() override;
    void close(device_connection_interruption_hook& hook) override;
    void reconnect(device_connection_interruption_hook& hook) override;

    std::deque<std::string> const& pending_replies() const { return pending_replies_; }
    std::string const& last_command() const { return last_command_; }
    std::string const& last_reply() const { return last_reply_; }

private:
    void perform_vsr(std::string const& text);
    void perform_raw_send(std::string const& text);
    // Reads and throws away what the device still has to say; returns the last count read.
    std::size_t drain();

    std::shared_ptr<usb_device_connection> inner_;
    std::deque<std::string> pending_replies_;
    std::string last_command_;
    std::string last_reply_;
    std::function<void(std::chrono::milliseconds)> pause_;
};

// Builds the decorator with an empty queue and empty texts; opens nothing.
std::shared_ptr<device_connection> wrap_old_usb_subs(
    std::shared_ptr<usb_device_connection> inner,
    std::function<void(std::chrono::milliseconds)> pause = {});

}  // namespace qor::usb_devices
