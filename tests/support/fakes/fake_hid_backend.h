#pragma once
// HID devices in memory for the HID finder and connection. Each device answers the identity
// requests (product name 24, product code 22) itself and hands every other output report's
// payload to its `respond` function; a read with nothing waiting returns at once (telling the
// optional clock hook how long it would have waited).

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pals/common/hid/hid_backend.h"

namespace qor::test {

namespace dac = qor::mini_pals::discovery_and_connection;

class fake_hid_device {
public:
    std::string path;
    int interface_number = 0;
    std::wstring serial_number;
    std::uint16_t vendor_id = 0x24F3;
    std::uint16_t product_id = 0x0100;
    std::string product_name;
    std::string product_code;
    bool open_fails = false;
    bool answers_identity = true;

    // Payload of an output report -> payload of the answer (none: no answer).
    std::function<std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t> const&)> respond;

    std::vector<std::vector<std::uint8_t>> output_reports;  // whole reports as written
    std::deque<std::vector<std::uint8_t>> input_reports;    // whole reports to be read
    int opens = 0;
    int open_handles = 0;

    // Queues an input report [1, payload length, payload, zeros].
    void queue_reply(std::vector<std::uint8_t> const& payload);
};

class fake_hid_backend : public dac::hid_backend {
public:
    std::vector<std::shared_ptr<fake_hid_device>> devices;
    std::function<void(std::chrono::milliseconds)> on_wait;

    std::vector<dac::hid_enumerated_device> enumerate(std::uint16_t vendor_id, std::uint16_t product_id) override;
    std::shared_ptr<dac::hid_device_io> open_path(std::string const& path) override;
};

}  // namespace qor::test
