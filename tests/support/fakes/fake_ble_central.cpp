/*
 * Answers Bluetooth requests from a script kept per peripheral and reports the outcomes to
 * delegates through one serial queue. A request notes what was asked, takes a copy of the
 * peripheral's script and posts the matching event, or nothing when the answer is silent. Requests
 * therefore return before their outcome is known, and events arrive in the order they were posted.
 * One mutex guards the script, the records and the delegates, and it is released before a delegate
 * is called.
 */
#include "support/fakes/fake_ble_central.h"

#include <future>

namespace qor::test {

using mini_pals::bluetooth::ble_central_delegate;
using mini_pals::bluetooth::ble_peripheral_delegate;

fake_ble_central::fake_ble_central(bool powered) : powered_(powered) {}

// Queued events use `this`, so the queue is stopped while the members are still there.
fake_ble_central::~fake_ble_central() { queue_.stop(); }

// The delegate is looked up when the event is delivered, not when it is posted, so one that has
// gone by then is skipped. The lock covers only the lookup: a delegate may call straight back into
// this class, and locking the mutex twice on one thread would hang.
template <typename F>
void fake_ble_central::to_central(F&& f) {
    queue_.post([this, f = std::forward<F>(f)] {
        std::shared_ptr<ble_central_delegate> d;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            d = delegate_.lock();
        }
        if (d) {
            f(*d);
        }
    });
}

template <typename F>
void fake_ble_central::to_peripheral(const peripheral_id& p, F&& f) {
    queue_.post([this, p, f = std::forward<F>(f)] {
        std::shared_ptr<ble_peripheral_delegate> d;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // `find` keeps a peripheral without a delegate from gaining an empty entry.
            if (auto it = peripheral_delegates_.find(p); it != peripheral_delegates_.end()) {
                d = it->second.lock();
            }
        }
        if (d) {
            f(*d);
        }
    });
}

void fake_ble_central::set_gatt(const peripheral_id& p, gatt g) {
    std::lock_guard<std::mutex> lock(mutex_);
    gatts_[p] = std::move(g);
}

// Returns a copy, so a later `set_gatt` doesn't alter a request already under way. A peripheral
// without a script gets the defaults, where each step succeeds.
fake_ble_central::gatt fake_ble_central::gatt_of(const peripheral_id& p) {
    std::lock_guard<std::mutex> lock(mutex_);
    return gatts_[p];
}

// Doesn't look at `scanning_`, so an advert reaches the delegate even when no scan runs.
void fake_ble_central::advertise(const peripheral_id& p, std::optional<std::string> name) {
    to_central([p, name](ble_central_delegate& d) { d.on_advertisement(p, name); });
}

void fake_ble_central::notify(const peripheral_id& p, const std::string& c, std::vector<std::uint8_t> value) {
    to_peripheral(p, [p, c, value](ble_peripheral_delegate& d) { d.on_value(p, c, false, value); });
}

// No link state is kept, so the event is sent whether or not the peripheral was connected.
void fake_ble_central::drop_link(const peripheral_id& p) {
    to_central([p](ble_central_delegate& d) { d.on_disconnected(p); });
}

void fake_ble_central::power(bool on) {
    {
        // The state changes before the event is posted, so a delegate that asks `powered_on` from
        // `on_state` doesn't see the old value.
        std::lock_guard<std::mutex> lock(mutex_);
        powered_ = on;
    }
    to_central([on](ble_central_delegate& d) { d.on_state(on); });
}

// Posts a marker behind the waiting events and blocks until it runs. Events posted by those
// handlers land behind the marker and aren't waited for. Calling this from a delegate would hang,
// since the marker can't run until that delegate returns.
void fake_ble_central::flush() {
    std::promise<void> done;
    queue_.post([&done] { done.set_value(); });
    done.get_future().wait();
}

std::vector<std::vector<std::uint8_t>> fake_ble_central::writes(const peripheral_id& p) {
    std::lock_guard<std::mutex> lock(mutex_);
    return writes_[p];
}

std::vector<std::string> fake_ble_central::scan_filter() {
    std::lock_guard<std::mutex> lock(mutex_);
    return filter_;
}

int fake_ble_central::connect_requests(const peripheral_id& p) {
    std::lock_guard<std::mutex> lock(mutex_);
    return connects_[p];
}

void fake_ble_central::set_delegate(std::weak_ptr<ble_central_delegate> delegate) {
    std::lock_guard<std::mutex> lock(mutex_);
    delegate_ = std::move(delegate);
}

bool fake_ble_central::powered_on() {
    std::lock_guard<std::mutex> lock(mutex_);
    return powered_;
}

bool fake_ble_central::is_scanning() {
    std::lock_guard<std::mutex> lock(mutex_);
    return scanning_;
}

void fake_ble_central::scan(const std::vector<std::string>& uuids) {
    std::lock_guard<std::mutex> lock(mutex_);
    scanning_ = true;
    filter_ = uuids;
}

// The filter stays, so `scan_filter` still gives the last one after the scan ends.
void fake_ble_central::stop_scan() {
    std::lock_guard<std::mutex> lock(mutex_);
    scanning_ = false;
}

void fake_ble_central::connect(const peripheral_id& p) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before the answer is chosen, so failed and silent attempts count too.
        ++connects_[p];
    }
    switch (gatt_of(p).connect) {
        case answer::ok: to_central([p](ble_central_delegate& d) { d.on_connected(p); }); break;
        case answer::fail: to_central([p](ble_central_delegate& d) { d.on_connect_failed(p); }); break;
        case answer::silent: break;
    }
}

void fake_ble_central::cancel_connection(const peripheral_id& p) {
    // There is no failure event for a disconnect, so `fail` acts like `silent` here.
    if (gatt_of(p).disconnect == answer::ok) {
        to_central([p](ble_central_delegate& d) { d.on_disconnected(p); });
    }
}

void fake_ble_central::set_peripheral_delegate(const peripheral_id& p, std::weak_ptr<ble_peripheral_delegate> d) {
    std::lock_guard<std::mutex> lock(mutex_);
    peripheral_delegates_[p] = std::move(d);
}

// The requested UUIDs are ignored: the scripted services are reported as they stand, and the list
// is passed along even with an error.
void fake_ble_central::discover_services(const peripheral_id& p, const std::vector<std::string>&) {
    const auto g = gatt_of(p);
    if (g.services_step == answer::silent) {
        return;
    }
    const bool error = g.services_step == answer::fail;
    to_peripheral(p, [p, g, error](ble_peripheral_delegate& d) { d.on_services(p, error, g.services); });
}

// The script holds one list of characteristics, which is reported for whichever service is named.
void fake_ble_central::discover_characteristics(const peripheral_id& p, const std::string& service) {
    const auto g = gatt_of(p);
    if (g.characteristics_step == answer::silent) {
        return;
    }
    const bool error = g.characteristics_step == answer::fail;
    to_peripheral(p, [p, g, service, error](ble_peripheral_delegate& d) {
        d.on_characteristics(p, service, error, g.characteristics);
    });
}

// Switching notifications on and off gets the same scripted answer.
void fake_ble_central::set_notify(const peripheral_id& p, const std::string& c, bool) {
    const auto g = gatt_of(p);
    if (g.notify_step == answer::silent) {
        return;
    }
    const bool error = g.notify_step == answer::fail;
    to_peripheral(p, [p, c, error](ble_peripheral_delegate& d) { d.on_notification_state(p, c, error); });
}

void fake_ble_central::write_with_response(const peripheral_id& p, const std::string& c,
                                           const std::vector<std::uint8_t>& value) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the answer is chosen, so `writes` also shows chunks that fail or get no
        // answer.
        writes_[p].push_back(value);
    }
    const auto g = gatt_of(p);
    if (g.write == answer::silent) {
        return;
    }
    const bool error = g.write == answer::fail;
    to_peripheral(p, [p, c, error](ble_peripheral_delegate& d) { d.on_write(p, c, error); });
    // The acknowledgement is already queued, so the delegate gets `on_write` before the reply's
    // `on_value`. The script's function runs on the caller's thread without the lock. It is called
    // on a copy, so anything it must remember between chunks has to be captured by reference or
    // pointer.
    if (!error && g.on_write) {
        auto reply = g.on_write(value);
        if (!reply.empty()) {
            notify(p, c, std::move(reply));
        }
    }
}

}  // namespace qor::test
