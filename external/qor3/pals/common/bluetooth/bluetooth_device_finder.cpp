/*
 * Turns advertisements into numbered peripheral records, reports them one at a time through
 * check_once(), and opens connections by issuing a request and blocking until a callback answers
 * or time runs out. The central's callbacks and the finder's methods share the records and the
 * step state under the context's mutex. A step publishes its action and peripheral, and the
 * callbacks compare both before they set done and result. A descriptor's port carries the record
 * number, by which connect() finds the record again.
 */
#include "pals/common/bluetooth/bluetooth_device_finder.h"

#include <algorithm>

#include "pals/common/bluetooth/advertised_name.h"
#include "pals/common/bluetooth/bluetooth_device_connection.h"
#include "pals/common/bluetooth/bluetooth_finder_context.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

// Advertisements are filtered on the generic access service, which every peripheral offers;
// the model table then tells ours apart.
const std::vector<std::string> scan_filter = {"1800"};

}  // namespace

using context = bluetooth_device_finder::context;

context::context(std::shared_ptr<bluetooth::ble_central> c, bluetooth::ble_timeouts t)
    : central(std::move(c)), timeouts(std::move(t)) {}

// Completes send_discovery(), which does nothing while the radio is off: the scan then starts here
// when power arrives.
void context::on_state(bool powered_on) {
    std::lock_guard<std::mutex> lock(mutex);
    if (powered_on && !central->is_scanning()) {
        central->scan(scan_filter);
    }
}

void context::on_advertisement(const bluetooth::peripheral_id& p, const std::optional<std::string>& local_name) {
    if (!local_name) {
        return;
    }
    // Parsing touches no shared state, so it is done before the mutex is taken.
    const auto parsed = bluetooth::parse_advertised_name(*local_name);
    if (!parsed) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    auto it = by_object.find(p);
    std::shared_ptr<peripheral_t> record;
    if (it != by_object.end()) {
        record = it->second;
    } else {
        auto same = std::find_if(by_object.begin(), by_object.end(),
                                 [&p](const auto& entry) { return entry.second->identifier == p; });
        if (same != by_object.end()) {
            record = same->second;
        } else {
            // A record is made and numbered even when the model turns out to be unknown;
            // check_once() passes over it while report_pending and connected are both false.
            // Numbers start at 0 in order of first advertisement. Both maps hold the same record,
            // so a change made through one is seen through the other.
            record = std::make_shared<peripheral_t>();
            record->peripheral = p;
            record->number = next_number++;
            by_object[p] = record;
            by_number[record->number] = record;
        }
    }
    // An advertisement of a model we do not know leaves the record as it was: a report still
    // pending from an earlier one of ours must not go out under the unknown code.
    const std::string service_uuid = bluetooth::service_uuid_for_model(parsed->model_code);
    if (service_uuid.empty()) {
        return;
    }
    record->name = parsed->name;
    record->model_code = parsed->model_code;
    record->service_uuid = service_uuid;
    record->identifier = p;
    // Only a flag, so several advertisements between two checks merge into one report that carries
    // the latest name and model.
    record->report_pending = true;
}

void context::answer(const bluetooth::peripheral_id& p, bool connected) {
    // Called with the mutex held.
    if (auto it = by_object.find(p); it != by_object.end()) {
        it->second->connected = connected;
    }
    // Listeners run with the mutex held, so they must not call back into methods of this context
    // that lock it. Stopping at the first match is enough because set_listener() keeps one entry
    // per peripheral.
    for (auto& [who, l] : listeners) {
        if (who == p) {
            l(connected);
            break;
        }
    }
}

void context::on_connected(const bluetooth::peripheral_id& p) {
    std::lock_guard<std::mutex> lock(mutex);
    // Comparing the peripheral ignores an answer meant for another device, and testing done lets
    // the first answer stand.
    if (pending_action == connecting && pending_peripheral == p && !done) {
        done = true;
        result = true;
        cv.notify_all();
    }
    // Runs whether or not a step is waiting, so the record and the listener also follow link
    // changes nobody asked for.
    answer(p, true);
}

// No link came up, so the connected flag and the listener are left alone; only a waiting connect
// step is told.
void context::on_connect_failed(const bluetooth::peripheral_id& p) {
    std::lock_guard<std::mutex> lock(mutex);
    if (pending_action == connecting && pending_peripheral == p && !done) {
        done = true;
        result = false;
        cv.notify_all();
    }
}

void context::on_disconnected(const bluetooth::peripheral_id& p) {
    std::lock_guard<std::mutex> lock(mutex);
    if (pending_peripheral == p && !done && (pending_action == connecting || pending_action == disconnecting)) {
        done = true;
        // The same event means opposite things: a drop while connecting gives false, while
        // disconnecting it gives true.
        result = pending_action == disconnecting;
        cv.notify_all();
    }
    answer(p, false);
}

void context::connect_internal(const bluetooth::peripheral_id& p, device_connection_interruption_hook& hook) {
    // A Bluetooth connect cannot be abandoned half-way; the wait simply runs out.
    hook.register_cancel([] {});
    std::unique_lock<std::mutex> lock(mutex);
    // The step state is set under the mutex before the request goes out, so a quick answer finds
    // it ready. Callbacks block on this mutex until wait_for() releases it, so the central must
    // not call them from inside connect().
    done = false;
    pending_action = connecting;
    pending_peripheral = p;
    central->connect(p);
    // The predicate covers spurious wake-ups; on a time-out done is still false.
    cv.wait_for(lock, timeouts.connect, [this] { return done; });
    // The action stays "connect"; only the peripheral is forgotten.
    pending_peripheral.clear();
    // A time-out (done false) and a refusal or drop (result false) raise the same exception.
    if (!(done && result)) {
        throw dc_exception("failed to connect to device device", "do_async_action");
    }
}

// Locks the mutex itself, so it must not be called from a listener. It also throws on a time-out,
// which a caller in a destructor has to catch.
void context::disconnect(const bluetooth::peripheral_id& p) {
    std::unique_lock<std::mutex> lock(mutex);
    done = false;
    pending_action = disconnecting;
    pending_peripheral = p;
    central->cancel_connection(p);
    cv.wait_for(lock, timeouts.disconnect, [this] { return done; });
    // Cleared before the check below, so a failed disconnect leaves no pending step for a late
    // callback to match.
    pending_action = none;
    pending_peripheral.clear();
    if (!(done && result)) {
        throw dc_exception("failed to disconnect from device", "do_async_action");
    }
}

void context::set_listener(const bluetooth::peripheral_id& p, listener l) {
    std::lock_guard<std::mutex> lock(mutex);
    // Replacing in place makes a second registration for the same peripheral take over from the
    // first.
    for (auto& entry : listeners) {
        if (entry.first == p) {
            entry.second = std::move(l);
            return;
        }
    }
    listeners.emplace_back(p, std::move(l));
}

void context::remove_listener(const bluetooth::peripheral_id& p) {
    std::lock_guard<std::mutex> lock(mutex);
    // Since listeners are called under this mutex, no call for p is still running once this
    // returns. Removing an unknown peripheral does nothing.
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&p](const auto& e) { return e.first == p; }),
                    listeners.end());
}

bluetooth_device_finder::bluetooth_device_finder(std::size_t finder_index,
                                                 std::shared_ptr<bluetooth::ble_central> central,
                                                 bluetooth::ble_timeouts timeouts)
    : finder_index_(finder_index), context_(std::make_shared<context>(central, std::move(timeouts))) {
    // A callback arriving from another thread during registration waits here until it is finished.
    // The central was copied into the context, not moved, because it is used again below.
    std::lock_guard<std::mutex> lock(context_->mutex);
    central->set_delegate(context_);
}

bluetooth_device_finder::~bluetooth_device_finder() = default;

void bluetooth_device_finder::suspend() {
    std::lock_guard<std::mutex> lock(context_->mutex);
    if (context_->central->is_scanning()) {
        context_->central->stop_scan();
    }
}

void bluetooth_device_finder::send_discovery() {
    std::lock_guard<std::mutex> lock(context_->mutex);
    if (context_->central->powered_on() && !context_->central->is_scanning()) {
        context_->central->scan(scan_filter);
    }
}

bool bluetooth_device_finder::check_once(hdevice_descriptor_t& out) {
    std::lock_guard<std::mutex> lock(context_->mutex);
    const auto now = context_->timeouts.now();
    for (auto& [object, record] : context_->by_object) {
        // A connected peripheral is reported again by elapsed time, without needing a new
        // advertisement. The comparison is strict: with an interval of 2 s, a report 3 s old is
        // due and one exactly 2 s old is not.
        const bool due = record->connected && now - record->last_report > context_->timeouts.rereport;
        if (!record->report_pending && !due) {
            continue;
        }
        // Clearing the flag and stamping the time makes the next call move on to another waiting
        // record, so a caller can repeat until false.
        record->report_pending = false;
        record->last_report = now;
        out.finder_index = finder_index_;
        out.unavailable = false;
        out.port = record->number;
        out.path = "BTLE: " + record->service_uuid;
        out.friendly_name = record->name;
        out.code_name = record->model_code;
        out.serial_number = record->identifier;
        out.connection_type = connection_type::bluetooth;
        return true;
    }
    return false;
}

std::shared_ptr<device_connection> bluetooth_device_finder::connect(hdevice_descriptor_t const& d,
                                                                    device_connection_interruption_hook& hook) {
    // A descriptor from another slot, like an unknown number below, gives a null pointer rather
    // than an exception.
    if (d.finder_index != finder_index_) {
        return nullptr;
    }
    std::shared_ptr<peripheral_t> record;
    {
        // Held for the lookup only: connect_internal() locks the same non-recursive mutex. The
        // shared pointer keeps the record alive afterwards.
        std::lock_guard<std::mutex> lock(context_->mutex);
        auto it = context_->by_number.find(d.port);
        if (it == context_->by_number.end()) {
            return nullptr;
        }
        record = it->second;
    }
    context_->connect_internal(record->peripheral, hook);
    auto connection = std::make_shared<bluetooth_device_connection::context>(record->peripheral, context_);
    connection->attach();
    connection->setup(record->service_uuid);  // a failure releases `connection`, which disconnects
    return std::make_shared<bluetooth_device_connection>(d, std::move(connection));
}

}  // namespace qor::mini_pals::discovery_and_connection
