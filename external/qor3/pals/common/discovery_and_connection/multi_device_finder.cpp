/*
 * Combines the transport finders into one: suspend and discovery calls go to each filled slot in
 * order, while polling hands out at most one report per call. A descriptor's finder_index leads
 * connect back to the slot that reported it. After construction only the polling cursor changes.
 */
#include "pals/common/discovery_and_connection/multi_device_finder.h"

#include <stdexcept>

namespace qor::mini_pals::discovery_and_connection {

multi_device_finder::multi_device_finder(std::vector<std::shared_ptr<device_finder>> finders)
    : finders_(std::move(finders)) {
    // Also keeps the modulo in check_once from dividing by zero.
    if (finders_.size() != finder_slot_count) {
        throw std::invalid_argument("multi_device_finder needs exactly five slots");
    }
}

void multi_device_finder::suspend() {
    for (auto& f : finders_) {
        if (f) {
            f->suspend();
        }
    }
}

void multi_device_finder::send_discovery() {
    for (auto& f : finders_) {
        if (f) {
            f->send_discovery();
        }
    }
}

bool multi_device_finder::check_once(hdevice_descriptor_t& out) {
    const std::size_t start = cursor_;
    do {
        auto& f = finders_[cursor_];
        // Moves on before the slot is asked: if slot 1 reports, the next call starts at slot 2.
        // With no report the cursor wraps back to start after five steps.
        cursor_ = (cursor_ + 1) % finders_.size();
        if (f && f->check_once(out)) {
            return true;
        }
    } while (cursor_ != start);
    return false;
}

std::shared_ptr<device_connection> multi_device_finder::connect(hdevice_descriptor_t const& d,
                                                                device_connection_interruption_hook& hook) {
    // An empty slot can only be named by a descriptor this finder never reported; it is
    // refused like an index beyond the slots.
    if (d.finder_index >= finders_.size() || !finders_[d.finder_index]) {
        throw dc_exception("Invalid connection index selected", "connect");
    }
    return finders_[d.finder_index]->connect(d, hook);
}

}  // namespace qor::mini_pals::discovery_and_connection
