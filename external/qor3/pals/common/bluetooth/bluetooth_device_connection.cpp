/*
 * Offers blocking send, read and reconnect calls on top of a Bluetooth LE central that answers by
 * events. A caller marks one pending action, issues its request and waits on a condition variable;
 * the event handlers match their answer to that action and wake the caller. Incoming values
 * collect in a byte queue that read() drains. attach() must come before setup(), whose answers
 * arrive through the delegate it registers.
 */
#include "pals/common/bluetooth/bluetooth_device_connection.h"

#include <algorithm>

#include "pals/common/bluetooth/bluetooth_finder_context.h"
#include "logging/local_logger.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

logging::LocalLogger BLE("BLE");

constexpr std::size_t chunk_size = 20;

}  // namespace

using context = bluetooth_device_connection::context;

context::context(bluetooth::peripheral_id p, std::shared_ptr<bluetooth_device_finder::context> f)
    : peripheral(std::move(p)), finder(std::move(f)) {}

context::~context() {
    if (open) {
        // An exception leaving a destructor would end the program. The listener stays registered
        // during the disconnect, so link events still reach this object.
        try {
            disconnect_from_finder();
        } catch (const std::exception& e) {
            // Nobody is left to report this to; the listener entry goes all the same, since it
            // points at this object.
            QOR_LOG_ERROR(BLE, "Releasing a Bluetooth LE connection: {}", e.what());
        }
    }
    open = false;
    finder->remove_listener(peripheral);
}

// Kept out of the constructor because weak_from_this() yields an empty pointer until a shared_ptr
// owns the object.
void context::attach() {
    // The listener holds a plain pointer: the destructor removes it before the object goes.
    finder->set_listener(peripheral, [this](bool connected) { on_link_event(connected); });
    finder->central->set_peripheral_delegate(peripheral, weak_from_this());
}

// The mutex is held from marking the action until the wait releases it, so an answer on the event
// thread cannot slip in before the wait and be missed. A timeout, an error answer and a link loss
// all end in the same exception.
template <typename Issue>
void context::do_async_action(int action, std::chrono::milliseconds timeout, const char* message, Issue&& issue) {
    std::unique_lock<std::mutex> lock(mutex);
    done = false;
    pending_action = action;
    issue();
    cv.wait_for(lock, timeout, [this] { return done; });
    pending_action = none;
    if (!(done && result)) {
        throw dc_exception(message, "do_async_action");
    }
}

void context::finish(int action, bool ok) {
    // Called with the mutex held.
    if (pending_action != action || done) {
        return;
    }
    done = true;
    result = ok;
    cv.notify_all();
}

// The order is fixed, since each step uses the handle stored by the one before. The UUID is kept
// for reconnect(). At the default 5 s per step, three slow steps can take nearly 15 s.
void context::setup(const std::string& uuid) {
    service_uuid = uuid;
    const auto step = finder->timeouts.setup_step;
    auto& central = *finder->central;
    do_async_action(discover_services, step, "Failed to discover services",
                    [&] { central.discover_services(peripheral, {service_uuid}); });
    do_async_action(discover_characteristics, step, "Failed to discover characteristics for desired service",
                    [&] { central.discover_characteristics(peripheral, service); });
    do_async_action(enable_notifications, step, "Failed to enable notificatinos for the desired characteristic",
                    [&] { central.set_notify(peripheral, characteristic, true); });
}

void context::on_services(const bluetooth::peripheral_id& p, bool error, const std::vector<std::string>& services) {
    std::lock_guard<std::mutex> lock(mutex);
    const bool ok = !error && p == peripheral && !services.empty();
    // Stored only while awaited, so that a late answer cannot replace the handle in use.
    if (ok && pending_action == discover_services) {
        service = services.front();
    }
    finish(discover_services, ok);
}

void context::on_characteristics(const bluetooth::peripheral_id& p, const std::string& s, bool error,
                                 const std::vector<std::string>& characteristics) {
    std::lock_guard<std::mutex> lock(mutex);
    const bool ok = !error && p == peripheral && s == service && !characteristics.empty();
    if (ok && pending_action == discover_characteristics) {
        characteristic = characteristics.front();
    }
    finish(discover_characteristics, ok);
}

void context::on_notification_state(const bluetooth::peripheral_id& p, const std::string& c, bool error) {
    std::lock_guard<std::mutex> lock(mutex);
    finish(enable_notifications, !error && p == peripheral && c == characteristic);
}

void context::on_value(const bluetooth::peripheral_id& p, const std::string& c, bool error,
                       const std::vector<std::uint8_t>& value) {
    std::lock_guard<std::mutex> lock(mutex);
    if (error || p != peripheral || c != characteristic) {
        return;
    }
    // Value boundaries are lost here: readers see one stream of bytes.
    received.insert(received.end(), value.begin(), value.end());
    cv.notify_all();
}

void context::on_write(const bluetooth::peripheral_id&, const std::string&, bool error) {
    std::lock_guard<std::mutex> lock(mutex);
    finish(write, !error);
}

// What is pending decides what an event means: a drop completes a disconnect but fails a
// reconnect, a setup step or a write.
void context::on_link_event(bool connected) {
    std::lock_guard<std::mutex> lock(mutex);
    if (pending_action == reconnecting) {
        if (!done) {
            done = true;
            result = connected;
            cv.notify_all();
        }
    } else if (pending_action == disconnecting) {
        if (!done) {
            done = true;
            result = !connected;
            cv.notify_all();
        }
    } else if (!connected) {
        if (pending_action != none) {
            // A link loss fails the step under way at once.
            if (!done) {
                done = true;
                result = false;
                cv.notify_all();
            }
        } else {
            open = false;
        }
    }
}

void context::send(const std::uint8_t* data, std::size_t length) {
    // 45 bytes go as 20, 20 and 5, each chunk waiting for its answer before the next. If the third
    // fails, the exception leaves 40 bytes already written.
    for (std::size_t offset = 0; offset < length; offset += chunk_size) {
        const std::size_t n = std::min(chunk_size, length - offset);
        std::vector<std::uint8_t> chunk(data + offset, data + offset + n);
        do_async_action(write, finder->timeouts.write, "Failed to write data to characteristic",
                        [&] { finder->central->write_with_response(peripheral, characteristic, chunk); });
    }
}

// Returns as soon as there are bytes, not when the buffer is full: 20 queued bytes read with a
// capacity of 8 come as 8, 8 and 4. A timeout with nothing received gives 0.
std::size_t context::read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait_for(lock, timeout, [this] { return !received.empty(); });
    std::size_t n = 0;
    while (n < capacity && !received.empty()) {
        buffer[n++] = received.front();
        received.pop_front();
    }
    return n;
}

void context::disconnect_from_finder() {
    {
        // The mark makes on_link_event() take the coming drop as the wanted outcome. The lock is
        // released before the finder call so that this handler can run meanwhile.
        std::lock_guard<std::mutex> lock(mutex);
        pending_action = disconnecting;
        done = false;
    }
    try {
        finder->disconnect(peripheral);
    } catch (...) {
        // With the mark left behind, a later link loss would pass for this disconnect and not
        // clear open.
        std::lock_guard<std::mutex> lock(mutex);
        pending_action = none;
        throw;
    }
    std::lock_guard<std::mutex> lock(mutex);
    pending_action = none;
}

// When the disconnect throws, open is not cleared here, so another close() or the destructor can
// try again.
void context::close() {
    if (open) {
        disconnect_from_finder();
    }
    std::lock_guard<std::mutex> lock(mutex);
    open = false;
}

void context::reconnect(device_connection_interruption_hook& hook) {
    close();
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending_action = reconnecting;
        done = false;
    }
    try {
        finder->connect_internal(peripheral, hook);
    } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        pending_action = none;
        throw;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending_action = none;
    }
    finder->central->set_peripheral_delegate(peripheral, weak_from_this());
    setup(service_uuid);
    std::lock_guard<std::mutex> lock(mutex);
    // Set last: a failed connect or setup step throws before this and leaves the connection
    // reported as closed.
    open = true;
}

bluetooth_device_connection::bluetooth_device_connection(hdevice_descriptor_t descriptor, std::shared_ptr<context> ctx)
    : descriptor_(std::move(descriptor)), context_(std::move(ctx)) {}

// Releasing the last reference to the context disconnects a link that is still open, through the
// context's destructor.
bluetooth_device_connection::~bluetooth_device_connection() = default;

// Either all bytes are written or an exception is raised; a partial count is never returned.
std::size_t bluetooth_device_connection::sendBytes(void const* data, std::size_t length) {
    context_->send(static_cast<const std::uint8_t*>(data), length);
    return length;
}

std::size_t bluetooth_device_connection::readBytes(void* buffer, std::size_t capacity,
                                                   std::chrono::milliseconds timeout) {
    return context_->read(static_cast<std::uint8_t*>(buffer), capacity, timeout);
}

bool bluetooth_device_connection::is_open() {
    std::lock_guard<std::mutex> lock(context_->mutex);
    return context_->open;
}

void bluetooth_device_connection::close(device_connection_interruption_hook&) { context_->close(); }

void bluetooth_device_connection::reconnect(device_connection_interruption_hook& hook) { context_->reconnect(hook); }

}  // namespace qor::mini_pals::discovery_and_connection
