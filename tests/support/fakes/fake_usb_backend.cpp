/*
 * Plays USB devices in memory: enumerate wraps each attached fake_usb_device in a reference, open
 * turns that into a handle, and bulk submits on the handle yield transfers. All of them share the
 * one fake_usb_device, which holds the settings a test makes and the counts and logs it reads
 * afterwards. A completed write goes to the device's respond function, whose answer joins in_pipe,
 * and later reads take their bytes from there. Nothing runs in the background, so an unfinished
 * transfer changes only through cancel. The backend is held as a plain pointer and must outlive
 * references, handles and transfers.
 */
#include "support/fakes/fake_usb_backend.h"

#include <algorithm>
#include <cstring>

namespace qor::test {

using dac::usb_io_result;
using dac::usb_status;

namespace {

class fake_transfer : public dac::usb_transfer {
public:
    fake_transfer(fake_usb_backend const* backend, bool done, usb_io_result result, std::vector<std::uint8_t> data)
        : backend_(backend), done_(done), result_(result), data_(std::move(data)) {}

    // Does not sleep, whatever the timeout: the hook is told the time instead, so that a test
    // clock can move on. It is not called for a finished transfer.
    bool wait_for(std::chrono::milliseconds timeout) override {
        if (!done_ && backend_ && backend_->on_wait) backend_->on_wait(timeout);
        return done_;
    }
    void wait() override {
        // A transfer that can only end by a cancel never got one: the test would hang here.
        if (!done_) throw std::logic_error("fake transfer waited for without an end");
    }
    // A set answer is given on every call and leaves the transfer as it is, except that not_found
    // first runs the callback, which may finish it. Without a set answer, the first cancel ends an
    // open transfer as cancelled with 0 bytes, and cancelling a finished one gives not_found.
    usb_status cancel() override {
        if (cancel_answer_) {
            const usb_status answer = *cancel_answer_;
            if (answer == usb_status::not_found) finish_later_();
            return answer;
        }
        if (done_) return usb_status::not_found;
        done_ = true;
        result_ = {usb_status::cancelled, 0};
        return usb_status::ok;
    }
    usb_io_result result() const override { return result_; }
    std::uint8_t const* data() const override { return data_.data(); }

    // Overrides the cancel's answer; with not_found `finish` runs, as the completion that
    // raced the cancel.
    void answer_cancel_with(usb_status answer, std::function<void()> finish = {}) {
        cancel_answer_ = answer;
        finish_later_ = finish ? std::move(finish) : [] {};
    }
    void finish(usb_io_result result, std::string const& bytes = {}) {
        done_ = true;
        result_ = result;
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), data_.size())),
                  data_.begin());
    }

private:
    fake_usb_backend const* backend_;
    bool done_;
    usb_io_result result_;
    std::vector<std::uint8_t> data_;
    std::optional<usb_status> cancel_answer_;
    std::function<void()> finish_later_ = [] {};
};

class fake_handle : public dac::usb_device_handle {
public:
    fake_handle(std::shared_ptr<fake_usb_device> device, fake_usb_backend const* backend)
        : device_(std::move(device)), backend_(backend) {
        ++device_->open_handles;
    }
    ~fake_handle() override {
        for (auto number : claimed_) close_interface(number);
        --device_->open_handles;
    }

    // A short buffer gets the start of the descriptor and the count says how much: with 8 bytes
    // stored, a request for 2 returns 2. An empty descriptor succeeds with 0 bytes. The unnamed
    // arguments play no part.
    usb_io_result get_string_descriptor(std::uint8_t, std::uint16_t, std::uint8_t* data,
                                        std::size_t length) override {
        if (device_->serial_request_fails) return {usb_status::stall, 0};
        const std::size_t n = std::min(length, device_->serial_descriptor.size());
        if (n > 0) std::memcpy(data, device_->serial_descriptor.data(), n);
        return {usb_status::ok, n};
    }
    std::string product_name() override { return device_->product_name; }
    std::optional<dac::usb_config_info> config_descriptor(std::uint8_t index) override {
        if (index != 0) return std::nullopt;
        return device_->config;
    }
    std::optional<dac::usb_config_info> active_config_descriptor() override { return device_->config; }
    usb_status set_configuration(int value) override {
        device_->configurations_set.push_back(value);
        return usb_status::ok;
    }
    // Takes the device from a bound kernel driver first and remembers that in detached_, so that
    // close_interface can give it back. A device that had no driver is not given one.
    usb_status open_interface(std::uint8_t number) override {
        if (device_->kernel_driver_bound) {
            device_->kernel_driver_bound = false;
            ++device_->kernel_detaches;
            detached_ = true;
        }
        device_->interfaces_claimed.push_back(number);
        claimed_.push_back(number);
        return usb_status::ok;
    }
    // Ignores a number that is not claimed, so a second close attaches nothing. detached_ belongs
    // to the handle, not to one interface: the first close that counts binds the driver again.
    void close_interface(std::uint8_t number) override {
        if (std::find(claimed_.begin(), claimed_.end(), number) == claimed_.end()) return;
        std::erase(claimed_, number);
        if (detached_) {
            detached_ = false;
            device_->kernel_driver_bound = true;
            ++device_->kernel_attaches;
        }
    }
    std::optional<std::uint8_t> alternate_setting(std::uint8_t) override {
        return device_->current_alternate_setting;
    }
    usb_status set_alternate_setting(std::uint8_t number, std::uint8_t setting) override {
        device_->alternate_settings_set.emplace_back(number, setting);
        device_->current_alternate_setting = setting;
        return usb_status::ok;
    }
    usb_io_result control_transfer(std::uint8_t request_type, std::uint8_t request, std::uint16_t value,
                                   std::uint16_t index, std::uint8_t*, std::uint16_t,
                                   std::chrono::milliseconds) override {
        // Logged before the failure check, so refused requests show up too.
        device_->control_requests.push_back({request_type, request, value, index});
        if (device_->vendor_requests_fail) return {usb_status::stall, 0};
        return {usb_status::ok, 0};
    }

    // The top bit of the endpoint address gives the direction: 0x81 reads, 0x02 writes. status
    // starts as ok, and only a write whose submit fails changes it.
    std::shared_ptr<dac::usb_transfer> submit_bulk(std::uint8_t endpoint, std::uint8_t const* data,
                                                   std::size_t length, usb_status& status) override {
        status = usb_status::ok;
        auto const* keep = backend_;
        if (endpoint & dac::usb_endpoint_dir_in) return submit_read(length, keep);
        return submit_write(data, length, keep, status);
    }

private:
    // Decides at once whether the read completes: bytes that reach in_pipe after an empty read was
    // submitted do not finish it, but wait for the next read.
    std::shared_ptr<dac::usb_transfer> submit_read(std::size_t length,
                                                   fake_usb_backend const* keep) {
        device_->read_sizes.push_back(length);
        std::string& in = device_->in_pipe;
        if (in.empty()) {
            auto t = std::make_shared<fake_transfer>(keep, false, usb_io_result{}, std::vector<std::uint8_t>(length));
            if (device_->read_mode == fake_read_mode::cancel_fails) {
                t->answer_cancel_with(usb_status::io_error);
            } else if (device_->read_mode == fake_read_mode::late_data) {
                // The transfer stores this callback, so a strong pointer to itself would keep it
                // alive for good.
                std::weak_ptr<fake_transfer> weak = t;
                const std::string late = device_->late_bytes.substr(0, length);
                t->answer_cancel_with(usb_status::not_found, [weak, late] {
                    if (auto strong = weak.lock()) strong->finish({usb_status::ok, late.size()}, late);
                });
            }
            return t;
        }
        // The flag serves one read and stays set until bytes are waiting, as an empty pipe has
        // returned above.
        if (device_->next_read_overflows) {
            device_->next_read_overflows = false;
            const std::size_t n = std::min(length, in.size());
            std::vector<std::uint8_t> bytes(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
            in.erase(0, n);
            return std::make_shared<fake_transfer>(keep, true, usb_io_result{usb_status::overflow, n}, bytes);
        }
        const std::size_t n = std::min(length, in.size());
        std::vector<std::uint8_t> bytes(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
        // Pads with zeros so that data() covers the full length, though only n bytes count. With
        // "ABCDEF" waiting, a read of 4 gets "ABCD" and the next gets "EF" with a count of 2.
        bytes.resize(length);
        in.erase(0, n);
        return std::make_shared<fake_transfer>(keep, true, usb_io_result{usb_status::ok, n}, bytes);
    }

    // Static, with the device passed in, so that a cancel callback can use it even after the
    // handle is gone. Without a respond function the text is only logged.
    static void deliver(fake_usb_device& device, std::string const& text) {
        device.written.push_back(text);
        if (device.respond) device.in_pipe += device.respond(text);
    }

    std::shared_ptr<dac::usb_transfer> submit_write(std::uint8_t const* data, std::size_t length,
                                                    fake_usb_backend const* keep,
                                                    usb_status& status) {
        // Copied now, because a late delivery happens during cancel, when the caller's buffer may
        // be gone.
        const std::string text(reinterpret_cast<char const*>(data), length);
        switch (device_->write_mode) {
        // No transfer exists here, so the caller must look at status before using the result.
        case fake_write_mode::submit_fails: status = usb_status::no_device; return nullptr;
        case fake_write_mode::completion_fails:
            return std::make_shared<fake_transfer>(keep, true, usb_io_result{usb_status::io_error, 0},
                                                   std::vector<std::uint8_t>{});
        case fake_write_mode::time_out_cancelled:
            return std::make_shared<fake_transfer>(keep, false, usb_io_result{}, std::vector<std::uint8_t>{});
        case fake_write_mode::time_out_cancel_fails: {
            auto t = std::make_shared<fake_transfer>(keep, false, usb_io_result{}, std::vector<std::uint8_t>{});
            t->answer_cancel_with(usb_status::io_error);
            return t;
        }
        // The write wins the race against the cancel: delivery happens inside cancel, which
        // answers not_found, and the transfer then reports ok with the full length. Until then
        // nothing appears in written.
        case fake_write_mode::time_out_already_done: {
            auto t = std::make_shared<fake_transfer>(keep, false, usb_io_result{}, std::vector<std::uint8_t>{});
            std::weak_ptr<fake_transfer> weak = t;
            t->answer_cancel_with(usb_status::not_found, [device = device_, weak, text, length] {
                deliver(*device, text);
                if (auto strong = weak.lock()) strong->finish({usb_status::ok, length});
            });
            return t;
        }
        case fake_write_mode::complete: break;
        }
        deliver(*device_, text);
        return std::make_shared<fake_transfer>(keep, true, usb_io_result{usb_status::ok, length},
                                               std::vector<std::uint8_t>{});
    }

    std::shared_ptr<fake_usb_device> device_;
    fake_usb_backend const* backend_;
    std::vector<std::uint8_t> claimed_;
    bool detached_ = false;
};

class fake_device_ref : public dac::usb_device {
public:
    fake_device_ref(std::shared_ptr<fake_usb_device> device, fake_usb_backend const* backend)
        : device_(std::move(device)), backend_(backend) {}
    dac::usb_device_ids ids() override { return device_->ids; }
    std::shared_ptr<dac::usb_device_handle> open(usb_status& status) override {
        // Counts attempts, failed ones included, whereas open_handles counts only handles that are
        // alive.
        ++device_->opens;
        if (device_->open_fails) {
            status = usb_status::access;
            return nullptr;
        }
        status = usb_status::ok;
        return std::make_shared<fake_handle>(device_, backend_);
    }

private:
    std::shared_ptr<fake_usb_device> device_;
    fake_usb_backend const* backend_;
};

dac::usb_interface_info bulk_interface(std::uint8_t number, std::uint8_t cls, std::uint16_t packet) {
    dac::usb_interface_info i;
    i.number = number;
    i.interface_class = cls;
    i.endpoints = {{0x81, 0x02, packet, 0}, {0x02, 0x02, packet, 0}};
    return i;
}

}  // namespace

// Picks the values of requests with type 0xC0 and number 0, in the order sent; others stay out
// although control_requests holds them.
std::vector<int> fake_usb_device::vendor_requests() const {
    std::vector<int> values;
    for (auto const& r : control_requests)
        if (r.request_type == 0xC0 && r.request == 0) values.push_back(r.value);
    return values;
}

// Length byte, type byte 3, then each character as two bytes, low one first: "SN1" gives 8, 3, S,
// 0, N, 0, 1, 0. The length must fit in a byte, so the text can have at most 126 characters.
std::vector<std::uint8_t> string_descriptor(std::string const& text) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(2 + 2 * text.size()), 3};
    for (char c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

// Data goes through interface 1, whose bulk pair has the given packet size. Interface 0 comes
// first in the list but has only an interrupt endpoint, so taking the first interface would not
// find the data.
std::shared_ptr<fake_usb_device> make_cdc_device(std::uint16_t vendor, std::uint16_t product, std::uint8_t bus,
                                                 std::uint8_t address, std::string const& serial,
                                                 std::uint16_t packet) {
    auto d = std::make_shared<fake_usb_device>();
    d->ids = {vendor, product, 0x0100, bus, address, 2, 3, 1};
    d->serial_descriptor = string_descriptor(serial);
    dac::usb_interface_info comm;
    comm.number = 0;
    comm.interface_class = 0x02;
    comm.endpoints = {{0x83, 0x03, 16, 10}};
    d->config.configuration_value = 1;
    d->config.interfaces = {comm, bulk_interface(1, 0x0A, packet)};
    return d;
}

std::shared_ptr<fake_usb_device> make_older_subwoofer(std::uint16_t vendor, std::uint16_t product,
                                                      std::uint16_t release, std::uint8_t bus,
                                                      std::uint8_t address, std::string const& serial) {
    auto d = std::make_shared<fake_usb_device>();
    d->ids = {vendor, product, release, bus, address, 2, 3, 1};
    d->serial_descriptor = string_descriptor(serial);
    d->config.configuration_value = 1;
    d->config.interfaces = {bulk_interface(0, 0xFF, 64)};
    return d;
}

usb_status fake_usb_backend::init() {
    ++init_calls;
    return init_fails ? usb_status::other : usb_status::ok;
}

// out is emptied even on failure, so no old entry stays. References are new on each call but share
// the attached devices, so one taken earlier goes on working after its device leaves attached.
usb_status fake_usb_backend::enumerate(std::vector<std::shared_ptr<dac::usb_device>>& out) {
    ++enumerations;
    out.clear();
    if (enumerate_fails) return usb_status::io_error;
    for (auto const& d : attached) out.push_back(std::make_shared<fake_device_ref>(d, this));
    return usb_status::ok;
}

}  // namespace qor::test
