#pragma once
// A USB bus in memory for the USB finder and connection: devices with ids, descriptors and
// pipes, a device side that answers what is written, and transfers whose waits take no real
// time (a wait that times out only tells the optional clock hook how long it "waited").

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pals/common/usb/usb_backend.h"

namespace qor::test {

namespace dac = qor::mini_pals::discovery_and_connection;

struct fake_control_request {
    std::uint8_t request_type;
    std::uint8_t request;
    std::uint16_t value;
    std::uint16_t index;
};

// How the next bulk write ends.
enum class fake_write_mode {
    complete,               // at once, every byte taken
    time_out_cancelled,     // never completes by itself; the cancel is accepted
    time_out_already_done,  // not done within the wait, but complete by the time of the cancel
    time_out_cancel_fails,  // never completes; the cancel cannot be started
    submit_fails,           // the transfer cannot be started
    completion_fails,       // completes at once with an I/O error
};

// How the next bulk read that finds nothing waiting ends.
enum class fake_read_mode {
    time_out,          // the cancel is accepted; nothing arrived
    late_data,         // the bytes in late_bytes arrive just as the cancel is tried
    cancel_fails,      // the cancel cannot be started
};

class fake_usb_device {
public:
    dac::usb_device_ids ids;
    std::string product_name;
    std::vector<std::uint8_t> serial_descriptor;  // the bytes a serial request transfers
    bool serial_request_fails = false;
    bool open_fails = false;
    dac::usb_config_info config;
    bool kernel_driver_bound = true;
    std::uint8_t current_alternate_setting = 0;
    bool vendor_requests_fail = false;

    // The device side: bytes written on the OUT pipe give bytes waiting on the IN pipe.
    std::function<std::string(std::string const& written)> respond;
    fake_write_mode write_mode = fake_write_mode::complete;
    bool next_read_overflows = false;
    fake_read_mode read_mode = fake_read_mode::time_out;
    std::string late_bytes;

    // What the host did.
    std::vector<std::string> written;
    std::vector<fake_control_request> control_requests;
    std::vector<int> configurations_set;
    std::vector<std::uint8_t> interfaces_claimed;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> alternate_settings_set;
    std::vector<std::size_t> read_sizes;
    int opens = 0;
    int open_handles = 0;
    int kernel_detaches = 0;
    int kernel_attaches = 0;

    std::string in_pipe;  // bytes the device has to send

    // Vendor request values seen, in order.
    std::vector<int> vendor_requests() const;
};

// The bytes of a USB string descriptor holding `text` (one UTF-16 code unit per character).
std::vector<std::uint8_t> string_descriptor(std::string const& text);

// A device with a CDC interface pair: communication (class 2) and data (class 0x0A) with a
// bulk IN and a bulk OUT endpoint of `packet` bytes.
std::shared_ptr<fake_usb_device> make_cdc_device(std::uint16_t vendor, std::uint16_t product, std::uint8_t bus,
                                                 std::uint8_t address, std::string const& serial,
                                                 std::uint16_t packet = 64);
// An older subwoofer: one vendor-specific interface (class 0xFF) with bulk IN and OUT.
std::shared_ptr<fake_usb_device> make_older_subwoofer(std::uint16_t vendor, std::uint16_t product,
                                                      std::uint16_t release, std::uint8_t bus,
                                                      std::uint8_t address, std::string const& serial);

class fake_usb_backend : public dac::usb_backend {
public:
    std::vector<std::shared_ptr<fake_usb_device>> attached;
    bool init_fails = false;
    bool enumerate_fails = false;
    int init_calls = 0;
    int enumerations = 0;
    // Told how long a wait that timed out would have taken.
    std::function<void(std::chrono::milliseconds)> on_wait;

    dac::usb_status init() override;
    dac::usb_status enumerate(std::vector<std::shared_ptr<dac::usb_device>>& out) override;
};

}  // namespace qor::test
