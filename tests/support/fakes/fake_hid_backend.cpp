/*
 * Simulates HID devices in memory, exchanging reports through queues held by each device. Opening
 * a path yields a handle that shares the device, so its queues and counters outlast the handle. A
 * write records the report and works out the answer at once, so the reply is already queued when
 * write returns and the next read collects it. No read really waits: an empty queue is reported to
 * the backend's hook instead.
 */
#include "support/fakes/fake_hid_backend.h"

#include <algorithm>
#include <cstring>

namespace qor::test {
namespace {

constexpr std::size_t report_size = 64;

class fake_io : public dac::hid_device_io {
public:
    // The backend is kept as a plain pointer for its wait hook, so it must outlive every handle it
    // opened.
    fake_io(std::shared_ptr<fake_hid_device> device, fake_hid_backend const* backend)
        : device_(std::move(device)), backend_(backend) {
        ++device_->open_handles;
    }
    ~fake_io() override { --device_->open_handles; }

    int write(std::uint8_t const* data, std::size_t length) override {
        std::vector<std::uint8_t> report(data, data + length);
        device_->output_reports.push_back(report);
        if (length < 2) return static_cast<int>(length);
        // Byte 1 gives the payload length, capped by what was actually sent: a 64-byte report
        // claiming 200 yields 62 bytes.
        const std::size_t n = std::min<std::size_t>(data[1], length - 2);
        const std::vector<std::uint8_t> payload(data + 2, data + 2 + n);
        answer(payload);
        return static_cast<int>(length);
    }

    int read_timeout(std::uint8_t* data, std::size_t length, int timeout_ms) override {
        if (device_->input_reports.empty()) {
            // Passes the timeout to the hook, which lets a test account for the time, then returns
            // 0 as a timed-out read would.
            if (backend_->on_wait) backend_->on_wait(std::chrono::milliseconds(timeout_ms));
            return 0;
        }
        std::vector<std::uint8_t> report = std::move(device_->input_reports.front());
        device_->input_reports.pop_front();
        // One read consumes one whole report; whatever does not fit the caller's buffer is
        // dropped.
        const std::size_t n = std::min(length, report.size());
        std::memcpy(data, report.data(), n);
        return static_cast<int>(n);
    }

private:
    void answer(std::vector<std::uint8_t> const& payload) {
        // A doubled code selects a built-in text: payload {24, 24} is answered with 24, 24 and the
        // product name, and 22 does the same with the product code. These never reach `respond`.
        if (device_->answers_identity && payload.size() >= 2 && payload[0] == payload[1] &&
            (payload[0] == 24 || payload[0] == 22)) {
            const std::string& text = payload[0] == 24 ? device_->product_name : device_->product_code;
            // Sized at once: g++ 12 at -O3 misreads an insert behind a two-element list as
            // writing out of bounds.
            std::vector<std::uint8_t> reply(2 + text.size(), payload[0]);
            std::copy(text.begin(), text.end(), reply.begin() + 2);
            device_->queue_reply(reply);
            return;
        }
        if (!device_->respond) return;
        if (auto reply = device_->respond(payload)) device_->queue_reply(*reply);
    }

    std::shared_ptr<fake_hid_device> device_;
    fake_hid_backend const* backend_;
};

}  // namespace

// Builds a full-size report padded with zeros: a 5-byte payload becomes 1, 5, the five bytes, then
// 57 zeros.
void fake_hid_device::queue_reply(std::vector<std::uint8_t> const& payload) {
    std::vector<std::uint8_t> report(report_size, 0);
    report[0] = 1;
    report[1] = static_cast<std::uint8_t>(payload.size());
    std::copy_n(payload.begin(), std::min<std::size_t>(payload.size(), report_size - 2), report.begin() + 2);
    input_reports.push_back(std::move(report));
}

std::vector<dac::hid_enumerated_device> fake_hid_backend::enumerate(std::uint16_t vendor_id,
                                                                    std::uint16_t product_id) {
    std::vector<dac::hid_enumerated_device> out;
    for (auto const& d : devices) {
        if (d->vendor_id != vendor_id) continue;
        // Product id 0 matches every product of the vendor.
        if (product_id != 0 && d->product_id != product_id) continue;
        out.push_back({d->path, d->interface_number, d->serial_number, d->vendor_id, d->product_id});
    }
    return out;
}

std::shared_ptr<dac::hid_device_io> fake_hid_backend::open_path(std::string const& path) {
    for (auto const& d : devices) {
        if (d->path != path) continue;
        // Counts attempts, including those that then fail.
        ++d->opens;
        if (d->open_fails) return nullptr;
        return std::make_shared<fake_io>(d, this);
    }
    return nullptr;
}

}  // namespace qor::test
