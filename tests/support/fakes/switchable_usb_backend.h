#pragma once
// The fake USB bus seen through a backend that can take its devices off the bus for a number of
// listings and give them back, as a device that restarts is gone for a while. Listings are
// serialised: a discovery and a connection's reconnect both list the bus, from their own threads.

#include <memory>
#include <mutex>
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
        return bus_->enumerate(out);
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

private:
    std::mutex mutex_;
    std::shared_ptr<fake_usb_backend> bus_;
    int absent_for_ = 0;
    int missed_ = 0;
};

}  // namespace qor::test
