#pragma once
// The fake USB bus seen through a backend that can take its devices off the bus for a number of
// listings and give them back, as a device that restarts is gone for a while. Listings and opens
// are serialised (a discovery and a connection's reconnect both list and open the bus's devices,
// from their own threads), and the opens are counted per thread, so that a test can tell the
// connection's re-opens from the discovery's.

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "pals/common/usb/usb_backend.h"
#include "support/fakes/fake_usb_backend.h"

namespace qor::test {

namespace usb_pal = mini_pals::discovery_and_connection;

class switchable_usb_backend : public usb_pal::usb_backend {
public:
    explicit switchable_usb_backend(std::shared_ptr<fake_usb_backend> bus) : bus_(std::move(bus)) {}

    usb_pal::usb_status init() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return bus_->init();
    }
    usb_pal::usb_status enumerate(std::vector<std::shared_ptr<usb_pal::usb_device>>& out) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (absent_for_ > 0) {
            --absent_for_;
            ++missed_;
            out.clear();
            return usb_pal::usb_status::ok;
        }
        const auto status = bus_->enumerate(out);
        for (auto& device : out) {
            device = std::make_shared<counted_device>(std::move(device), this);
        }
        return status;
    }

    // The device is not on the bus for the next `listings` listings, as while it restarts.
    void leave_for(int listings) {
        std::lock_guard<std::mutex> lock(mutex_);
        absent_for_ = listings;
    }
    // The listings that did not show the device.
    int missed() {
        std::lock_guard<std::mutex> lock(mutex_);
        return missed_;
    }
    // The devices opened on the calling thread so far.
    int opens_on_this_thread() {
        std::lock_guard<std::mutex> lock(mutex_);
        return opens_[std::this_thread::get_id()];
    }

private:
    class counted_device : public usb_pal::usb_device {
    public:
        counted_device(std::shared_ptr<usb_pal::usb_device> inner, switchable_usb_backend* owner)
            : inner_(std::move(inner)), owner_(owner) {}
        usb_pal::usb_device_ids ids() override { return inner_->ids(); }
        std::shared_ptr<usb_pal::usb_device_handle> open(usb_pal::usb_status& status) override {
            std::lock_guard<std::mutex> lock(owner_->mutex_);
            ++owner_->opens_[std::this_thread::get_id()];
            return inner_->open(status);
        }

    private:
        std::shared_ptr<usb_pal::usb_device> inner_;
        switchable_usb_backend* owner_;
    };

    std::mutex mutex_;
    std::shared_ptr<fake_usb_backend> bus_;
    int absent_for_ = 0;
    int missed_ = 0;
    std::map<std::thread::id, int> opens_;
};

}  // namespace qor::test
