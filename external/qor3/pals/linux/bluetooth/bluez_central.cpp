/*
 * Offers the ble_central interface on top of BlueZ's D-Bus objects. Requests become tasks on one
 * queue, where the D-Bus calls block and their outcome goes to a delegate. Signals update the
 * device map under mutex_ and then post their events to the same queue, so delegates hear answers
 * and events from one place. Callers name a peripheral by its address, while services and
 * characteristics are named by their BlueZ object paths. If the bus, BlueZ or an adapter is
 * lacking at construction, the object still exists but its requests do nothing.
 */
#include "pals/linux/bluetooth/bluez_central.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include <unistd.h>

#include <sdbus-c++/sdbus-c++.h>

#include "pals/common/bluetooth/serial_event_queue.h"
#include "pals/linux/bluetooth/bus_event_loop.h"
#include "logging/local_logger.h"
#include "logging/outside_text.h"

namespace qor::mini_pals::bluetooth {
namespace {

logging::LocalLogger BLE("BLE");
using logging::outside_text;

constexpr const char* bluez = "org.bluez";
constexpr const char* bus_driver = "org.freedesktop.DBus";
constexpr const char* adapter_interface = "org.bluez.Adapter1";
constexpr const char* device_interface = "org.bluez.Device1";
constexpr const char* service_interface = "org.bluez.GattService1";
constexpr const char* characteristic_interface = "org.bluez.GattCharacteristic1";
constexpr const char* object_manager_interface = "org.freedesktop.DBus.ObjectManager";

using properties = std::map<std::string, sdbus::Variant>;
using managed_objects = std::map<sdbus::ObjectPath, std::map<std::string, properties>>;

// 16-bit UUIDs of the Bluetooth base UUID in the 128-bit form BlueZ speaks.
std::string full_uuid(std::string uuid) {
    // A four-digit "180D" becomes "0000180d-0000-1000-8000-00805f9b34fb". Longer forms are only
    // lower-cased, so that two spellings of one UUID compare equal as strings.
    if (uuid.size() == 4) {
        uuid = "0000" + uuid + "-0000-1000-8000-00805f9b34fb";
    }
    std::transform(uuid.begin(), uuid.end(), uuid.begin(), [](unsigned char c) { return std::tolower(c); });
    return uuid;
}

// sd-bus keeps (and leaks) its half-made connection when the bus socket is missing, so a
// missing socket is recognised here first.
bool bus_socket_missing(const std::string& bus_address) {
    std::string address = bus_address;
    // An empty address means the system bus, looked up as the bus library does: the environment
    // variable first, then the well-known socket path.
    if (address.empty()) {
        const char* env = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
        address = env != nullptr ? env : "unix:path=/run/dbus/system_bus_socket";
    }
    const std::string prefix = "unix:path=";
    // Other kinds of address have no file to look for, so they are reported as not missing and
    // connecting decides.
    if (address.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    std::string path = address.substr(prefix.size());
    // Cuts off further key=value pairs: "unix:path=/tmp/bus,guid=12" leaves "/tmp/bus". Without a
    // comma, find gives npos and the whole text stays.
    path = path.substr(0, path.find(','));
    return ::access(path.c_str(), F_OK) != 0;
}

template <typename T>
std::optional<T> property(const properties& props, const char* name) {
    // A property that is absent and one of an unexpected type both give an empty result, so
    // callers need not handle a conversion error from the variant.
    auto it = props.find(name);
    if (it == props.end() || !it->second.containsValueOfType<T>()) {
        return std::nullopt;
    }
    return it->second.get<T>();
}

// The BlueZ backend proper. Requests are carried out on the event queue, which also delivers
// every event; D-Bus signals arrive on sd-bus's own loop thread and are re-posted to it.
class bluez_central_impl : public ble_central, public std::enable_shared_from_this<bluez_central_impl> {
public:
    // Connects, finds the adapter and loads the devices BlueZ already knows, all with blocking
    // calls. Exceptions derived from std::exception are caught here and leave an object with
    // available_ false instead of a failed construction. Signals are not subscribed to yet; that
    // is the work of start.
    explicit bluez_central_impl(const std::string& bus_address) {
        try {
            if (bus_socket_missing(bus_address)) {
                throw std::runtime_error("no D-Bus socket");
            }
            connection_ = bus_address.empty() ? sdbus::createSystemBusConnection()
                                              : sdbus::createSessionBusConnectionWithAddress(bus_address);
            auto bus = sdbus::createProxy(*connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus");
            bool has_owner = false;
            // The bus driver is asked, since it answers even when BlueZ is not running.
            // GetNameOwner below would raise an error for a name without an owner.
            bus->callMethod("NameHasOwner").onInterface("org.freedesktop.DBus").withArguments(std::string(bluez))
                .storeResultsTo(has_owner);
            if (!has_owner) {
                throw std::runtime_error("org.bluez is not on the bus");
            }
            std::string owner;
            bus->callMethod("GetNameOwner").onInterface("org.freedesktop.DBus").withArguments(std::string(bluez))
                .storeResultsTo(owner);
            bluez_owner_ = owner;
            root_ = sdbus::createProxy(*connection_, bluez, "/");
            const auto objects = managed();
            // The map is sorted by object path, so with hci0 and hci1 present the loop stops at
            // hci0.
            for (const auto& [path, interfaces] : objects) {
                if (auto it = interfaces.find(adapter_interface); it != interfaces.end()) {
                    adapter_path_ = path;
                    // The power state is read once here; later changes come in through
                    // on_properties_changed.
                    powered_ = property<bool>(it->second, "Powered").value_or(false);
                    break;
                }
            }
            if (adapter_path_.empty()) {
                throw std::runtime_error("no Bluetooth adapter");
            }
            adapter_ = sdbus::createProxy(*connection_, bluez, adapter_path_);
            for (const auto& [path, interfaces] : objects) {
                learn(path, interfaces);
            }
        } catch (const std::exception& e) {
            QOR_LOG_INFO(BLE, "Bluetooth unavailable: {}", outside_text(e.what()));
            // The proxies were made on this connection and refer to it, so they go before it does.
            root_.reset();
            adapter_.reset();
            connection_.reset();
            available_ = false;
        }
    }

    ~bluez_central_impl() override {
        // The queue is stopped first because its tasks hold a bare this and call through the
        // proxies. The match slots are then released while the connection they belong to still
        // exists, and the loop that serves that connection stops last.
        queue_.stop();
        matches_.clear();
        loop_.stop();
    }

    void start() {
        if (!available_) {
            return;
        }
        // The handlers are stored in matches_, inside this object, so a shared pointer in them
        // would keep the object alive for ever. weak_from_this works only once a shared_ptr owns
        // the object, which is why this is not done in the constructor.
        std::weak_ptr<bluez_central_impl> weak = weak_from_this();
        // Any process on the system bus may send these signals: only BlueZ's own, about the
        // adapter and what lies below it, may feed the finder and the connections.
        const std::string rule_changed = "type='signal',sender='" + std::string(bluez) +
                                         "',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                                         "path_namespace='" + adapter_path_ + "'";
        const std::string rule_added = "type='signal',sender='" + std::string(bluez) +
                                       "',path='/',interface='org.freedesktop.DBus.ObjectManager',"
                                       "member='InterfacesAdded',arg0path='" + adapter_path_ + "/'";
        // The bus only filters what it broadcasts: a signal addressed to this connection comes
        // whatever the rule says, so each handler also checks who sent it.
        const std::string rule_owner = "type='signal',sender='" + std::string(bus_driver) + "',path='/org/freedesktop/DBus',"
                                       "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" +
                                       std::string(bluez) + "'";
        // This handler does not go through from_bluez, as the message comes from the bus driver;
        // on_owner_changed checks that sender itself.
        matches_.push_back(connection_->addMatch(rule_owner, [weak](sdbus::Message& m) {
            if (auto self = weak.lock()) {
                self->on_owner_changed(m);
            }
        }));
        matches_.push_back(connection_->addMatch(rule_changed, [weak](sdbus::Message& m) {
            if (auto self = weak.lock(); self && self->from_bluez(m)) {
                self->on_properties_changed(m);
            }
        }));
        matches_.push_back(connection_->addMatch(rule_added, [weak](sdbus::Message& m) {
            if (auto self = weak.lock(); self && self->from_bluez(m)) {
                self->on_interfaces_added(m);
            }
        }));
        loop_.start(*connection_, [weak](const std::string& reason) {
            QOR_LOG_ERROR(BLE, "Bluetooth: the system bus connection was lost: {}", outside_text(reason));
            if (auto self = weak.lock()) {
                // The finder hears that Bluetooth is off; nothing reaches it after that.
                self->post([s = self.get()] { s->central([](ble_central_delegate& d) { d.on_state(false); }); });
                // Cleared only after the post above: post drops tasks once available_ is false, so
                // the other order would lose the last on_state(false).
                std::lock_guard<std::mutex> lock(self->mutex_);
                self->powered_ = false;
                self->available_ = false;
            }
        });
    }

    void set_delegate(std::weak_ptr<ble_central_delegate> delegate) override {
        std::lock_guard<std::mutex> lock(mutex_);
        delegate_ = std::move(delegate);
    }

    bool powered_on() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return available_ && powered_;
    }

    bool is_scanning() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return scanning_;
    }

    void scan(const std::vector<std::string>& service_uuids) override {
        if (!available_) {
            return;
        }
        {
            // Set at once and not in the task, so is_scanning is true as soon as scan returns and
            // advertise already lets devices through.
            std::lock_guard<std::mutex> lock(mutex_);
            scanning_ = true;
        }
        std::vector<std::string> uuids;
        for (const auto& u : service_uuids) {
            uuids.push_back(full_uuid(u));
        }
        post([this, uuids] {
            try {
                // The filter is set before discovery starts. It limits results to low-energy
                // devices with the wanted services, and DuplicateData asks for repeated
                // advertisements of a device instead of only the first.
                properties filter;
                filter["UUIDs"] = sdbus::Variant(uuids);
                filter["Transport"] = sdbus::Variant(std::string("le"));
                filter["DuplicateData"] = sdbus::Variant(true);
                adapter_->callMethod("SetDiscoveryFilter").onInterface(adapter_interface).withArguments(filter);
                adapter_->callMethod("StartDiscovery").onInterface(adapter_interface);
            } catch (const sdbus::Error& e) {
                QOR_LOG_ERROR(BLE, "Bluetooth scan: {}", outside_text(e.what()));
            }
            // Devices BlueZ already knows count as advertising now.
            std::vector<std::pair<peripheral_id, std::optional<std::string>>> seen;
            {
                // The devices are copied out because central locks mutex_ too, and a std::mutex
                // locked twice by one thread deadlocks. The delegate also runs without the lock
                // this way.
                std::lock_guard<std::mutex> lock(mutex_);
                for (const auto& [path, d] : devices_) {
                    seen.emplace_back(d.address, d.name);
                }
            }
            for (const auto& [address, name] : seen) {
                central([&](ble_central_delegate& d) { d.on_advertisement(address, name); });
            }
        });
    }

    void stop_scan() override {
        if (!available_) {
            return;
        }
        {
            // Cleared before the task runs, so devices seen while StopDiscovery still waits in the
            // queue are no longer announced. Advertisements already queued are still delivered.
            std::lock_guard<std::mutex> lock(mutex_);
            scanning_ = false;
        }
        post([this] {
            try {
                adapter_->callMethod("StopDiscovery").onInterface(adapter_interface);
            } catch (const sdbus::Error& e) {
                QOR_LOG_ERROR(BLE, "Bluetooth stop scan: {}", outside_text(e.what()));
            }
        });
    }

    void connect(const peripheral_id& p) override {
        post([this, p] {
            bool ok = false;
            // No proxy means the address is not in the device map; that ends in on_connect_failed,
            // like a refused call. Connect blocks the queue until BlueZ answers, so later requests
            // wait behind it.
            if (auto proxy = device_proxy(p)) {
                try {
                    proxy->callMethod("Connect").onInterface(device_interface);
                    ok = true;
                } catch (const sdbus::Error& e) {
                    QOR_LOG_INFO(BLE, "Bluetooth connect {}: {}", outside_text(p), outside_text(e.what()));
                }
            }
            if (ok) {
                central([&](ble_central_delegate& d) { d.on_connected(p); });
            } else {
                central([&](ble_central_delegate& d) { d.on_connect_failed(p); });
            }
        });
    }

    void cancel_connection(const peripheral_id& p) override {
        post([this, p] {
            // For an unknown address there is nothing to disconnect and no event follows.
            if (auto proxy = device_proxy(p)) {
                try {
                    // The Connected change that follows reports the disconnection.
                    proxy->callMethod("Disconnect").onInterface(device_interface);
                } catch (const sdbus::Error& e) {
                    QOR_LOG_INFO(BLE, "Bluetooth disconnect {}: {}", outside_text(p), outside_text(e.what()));
                }
            }
        });
    }

    void set_peripheral_delegate(const peripheral_id& p, std::weak_ptr<ble_peripheral_delegate> d) override {
        // Registering again for the same peripheral replaces the earlier delegate. Only a weak
        // pointer is kept, so the caller must hold the delegate for as long as it wants events.
        std::lock_guard<std::mutex> lock(mutex_);
        peripheral_delegates_[p] = std::move(d);
    }

    void discover_services(const peripheral_id& p, const std::vector<std::string>& uuids) override {
        // The UUIDs are brought to the full lower-case form that answer_services compares with. An
        // empty list matches no service, so it is answered with an empty result.
        std::set<std::string> wanted;
        for (const auto& u : uuids) {
            wanted.insert(full_uuid(u));
        }
        post([this, p, wanted] {
            std::string device_path;
            bool resolved = false;
            {
                // Testing the flag and parking the request happen under one lock. Otherwise
                // device_changed could set ServicesResolved between the two steps, find no request
                // waiting, and leave this one unanswered.
                std::lock_guard<std::mutex> lock(mutex_);
                device_path = path_of(p);
                if (auto it = devices_.find(device_path); it != devices_.end()) {
                    resolved = it->second.services_resolved;
                }
                if (!resolved) {
                    // Answered when BlueZ reports the services resolved.
                    pending_services_[p] = wanted;
                    return;
                }
            }
            // Called after the lock is released, since it makes a blocking D-Bus call and
            // peripheral takes mutex_ itself.
            answer_services(p, device_path, wanted);
        });
    }

    void discover_characteristics(const peripheral_id& p, const std::string& service) override {
        post([this, p, service] {
            std::vector<std::string> found;
            bool error = false;
            try {
                for (const auto& [path, interfaces] : managed()) {
                    auto it = interfaces.find(characteristic_interface);
                    // The service argument is an object path handed out by on_services. A
                    // characteristic lacking the Service property gives an empty optional, which
                    // equals no path.
                    if (it != interfaces.end() && property<sdbus::ObjectPath>(it->second, "Service") == service) {
                        found.push_back(path);
                    }
                }
            } catch (const sdbus::Error&) {
                error = true;
            }
            // Object paths carry the attribute handles, so their order is the handle order.
            std::sort(found.begin(), found.end());
            peripheral(p, [&](ble_peripheral_delegate& d) { d.on_characteristics(p, service, error, found); });
        });
    }

    void set_notify(const peripheral_id& p, const std::string& characteristic, bool enabled) override {
        post([this, p, characteristic, enabled] {
            bool error = false;
            try {
                // The characteristic is its own object path, so a proxy can be made from it
                // directly. This reports only whether the switch worked; the values themselves
                // arrive later as changes of the Value property and go to on_value.
                auto proxy = sdbus::createProxy(*connection_, bluez, characteristic);
                proxy->callMethod(enabled ? "StartNotify" : "StopNotify").onInterface(characteristic_interface);
            } catch (const sdbus::Error& e) {
                QOR_LOG_INFO(BLE, "Bluetooth notify {}: {}", outside_text(characteristic), outside_text(e.what()));
                error = true;
            }
            peripheral(p, [&](ble_peripheral_delegate& d) { d.on_notification_state(p, characteristic, error); });
        });
    }

    void write_with_response(const peripheral_id& p, const std::string& characteristic,
                             const std::vector<std::uint8_t>& value) override {
        post([this, p, characteristic, value] {
            bool error = false;
            try {
                auto proxy = sdbus::createProxy(*connection_, bluez, characteristic);
                properties options;
                // The type "request" selects the write that the peripheral acknowledges, so
                // on_write reports its answer and not merely that the data was sent.
                options["type"] = sdbus::Variant(std::string("request"));
                proxy->callMethod("WriteValue").onInterface(characteristic_interface).withArguments(value, options);
            } catch (const sdbus::Error& e) {
                QOR_LOG_INFO(BLE, "Bluetooth write {}: {}", outside_text(characteristic), outside_text(e.what()));
                error = true;
            }
            peripheral(p, [&](ble_peripheral_delegate& d) { d.on_write(p, characteristic, error); });
        });
    }

private:
    // devices_ keys these records by object path, the form signals use; address is the form
    // callers use. path_of translates from address to path, and address_of_child from an
    // attribute's path to the address.
    struct device_state {
        peripheral_id address;
        std::optional<std::string> name;  // Name, never Alias (which falls back to the address)
        bool services_resolved = false;
    };

    // Fetches BlueZ's whole object tree afresh in a blocking call. It raises sdbus::Error on
    // failure, which the service and characteristic lookups turn into their error flag.
    managed_objects managed() {
        managed_objects objects;
        root_->callMethod("GetManagedObjects").onInterface(object_manager_interface).storeResultsTo(objects);
        return objects;
    }

    void post(std::function<void()> task) {
        // Once Bluetooth is unavailable the task is dropped without an answer to the delegate.
        if (!available_) {
            return;
        }
        queue_.post([task = std::move(task)] {
            // Exceptions end here, so a failing task is logged and does not escape into the queue
            // that runs it.
            try {
                task();
            } catch (const std::exception& e) {
                QOR_LOG_ERROR(BLE, "Bluetooth: {}", outside_text(e.what()));
            }
        });
    }

    template <typename F>
    void central(F&& f) {
        // The lock covers only the step from weak to strong pointer. The delegate is called
        // without it, so it may call back into this class, and the strong pointer keeps it alive
        // during the call. If the delegate is gone, the event is dropped.
        std::shared_ptr<ble_central_delegate> d;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            d = delegate_.lock();
        }
        if (d) {
            f(*d);
        }
    }

    template <typename F>
    void peripheral(const peripheral_id& p, F&& f) {
        // Works like central, with the delegate looked up by peripheral; an address without a
        // registered delegate is passed over silently.
        std::shared_ptr<ble_peripheral_delegate> d;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = peripheral_delegates_.find(p); it != peripheral_delegates_.end()) {
                d = it->second.lock();
            }
        }
        if (d) {
            f(*d);
        }
    }

    // With mutex_ held.
    std::string path_of(const peripheral_id& p) const {
        // A linear search, as the map is keyed by path. An unknown address gives an empty string,
        // which device_proxy turns into a null proxy.
        for (const auto& [path, d] : devices_) {
            if (d.address == p) {
                return path;
            }
        }
        return {};
    }

    std::unique_ptr<sdbus::IProxy> device_proxy(const peripheral_id& p) {
        std::string path;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            path = path_of(p);
        }
        if (path.empty()) {
            return nullptr;
        }
        return sdbus::createProxy(*connection_, bluez, path);
    }

    // Records a device from its interfaces; true when it is a device.
    bool learn(const std::string& path, const std::map<std::string, properties>& interfaces) {
        auto it = interfaces.find(device_interface);
        if (it == interfaces.end()) {
            return false;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // Creates the record or updates the one there. An Address or Name missing from the
        // properties leaves the earlier value, while a missing ServicesResolved sets the flag back
        // to false.
        auto& d = devices_[path];
        if (auto a = property<std::string>(it->second, "Address")) {
            d.address = *a;
        }
        if (auto n = property<std::string>(it->second, "Name")) {
            d.name = *n;
        }
        d.services_resolved = property<bool>(it->second, "ServicesResolved").value_or(false);
        return true;
    }

    // Runs on the queue, either straight from discover_services or later from device_changed when
    // a parked request can be answered.
    void answer_services(const peripheral_id& p, const std::string& device_path, const std::set<std::string>& wanted) {
        std::vector<std::string> found;
        bool error = false;
        try {
            for (const auto& [path, interfaces] : managed()) {
                auto it = interfaces.find(service_interface);
                // The tree holds the services of other devices as well, so those whose Device
                // property is not this path are skipped.
                if (it == interfaces.end() || property<sdbus::ObjectPath>(it->second, "Device") != device_path) {
                    continue;
                }
                const auto uuid = property<std::string>(it->second, "UUID");
                if (uuid && wanted.count(full_uuid(*uuid)) != 0) {
                    found.push_back(path);
                }
            }
        } catch (const sdbus::Error&) {
            error = true;
        }
        std::sort(found.begin(), found.end());
        peripheral(p, [&](ble_peripheral_delegate& d) { d.on_services(p, error, found); });
    }

    bool from_bluez(const sdbus::Message& m) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Messages carry the sender's unique name, such as ":1.42", and not "org.bluez", so the
        // comparison is with the recorded owner. While BlueZ has no owner nothing passes.
        return !bluez_owner_.empty() && m.getSender() == bluez_owner_;
    }

    // BlueZ restarted, or stopped: its signals come from its new unique name, or from nobody.
    void on_owner_changed(sdbus::Message& m) {
        // The bus driver is the exception that signs with its well-known name, so it can be
        // compared directly.
        if (m.getSender() != bus_driver) {
            return;
        }
        std::string name;
        std::string old_owner;
        std::string new_owner;
        // The values come out in the order the signal carries them. If BlueZ restarts, they might
        // read "org.bluez", ":1.7", ""; then, when it is back, "org.bluez", "", ":1.42".
        m >> name >> old_owner >> new_owner;
        if (name != bluez) {
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        bluez_owner_ = new_owner;
    }

    void on_interfaces_added(sdbus::Message& m) {
        sdbus::ObjectPath path;
        std::map<std::string, properties> interfaces;
        m >> path >> interfaces;
        // arg0path also lets through the adapter's ancestors ("/", "/org/"), which are no device.
        if (!below_adapter(path) || !learn(path, interfaces)) {
            return;
        }
        advertise(path);
    }

    void advertise(const std::string& path) {
        peripheral_id address;
        std::optional<std::string> name;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // BlueZ can report devices when no scan was asked for here; those are recorded by the
            // callers but not announced.
            if (!scanning_) {
                return;
            }
            // Both callers have made sure the path is in the map, so the index operator finds a
            // record and does not create an empty one.
            const auto& d = devices_[path];
            address = d.address;
            name = d.name;
        }
        post([this, address, name] { central([&](ble_central_delegate& d) { d.on_advertisement(address, name); }); });
    }

    void on_properties_changed(sdbus::Message& m) {
        const std::string path = m.getPath();
        std::string interface;
        properties changed;
        std::vector<std::string> invalidated;
        // The body must be read in this order: the interface that changed, its new values, then
        // the names of properties whose values were not sent.
        m >> interface >> changed >> invalidated;
        // The path is compared too, so that the state of a second adapter cannot pass for that of
        // the one in use.
        if (interface == adapter_interface && path == adapter_path_) {
            if (auto powered = property<bool>(changed, "Powered")) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    powered_ = *powered;
                }
                const bool on = *powered;
                post([this, on] { central([&](ble_central_delegate& d) { d.on_state(on); }); });
            }
        } else if (interface == device_interface) {
            device_changed(path, changed);
        } else if (interface == characteristic_interface) {
            if (auto value = property<std::vector<std::uint8_t>>(changed, "Value")) {
                // Worked out now, so the queued task needs only its own copies of address, path
                // and value.
                const auto address = address_of_child(path);
                post([this, address, path, value] {
                    peripheral(address, [&](ble_peripheral_delegate& d) { d.on_value(address, path, false, *value); });
                });
            }
        }
    }

    // Collects what the change means under one lock and acts after releasing it, because advertise
    // locks mutex_ again. One signal can have several effects: RSSI together with Connected set to
    // false gives an advertisement and then a disconnection.
    void device_changed(const std::string& path, const properties& changed) {
        peripheral_id address;
        bool advertised = false;
        std::optional<bool> connected = property<bool>(changed, "Connected");
        std::optional<std::set<std::string>> resolved_wanted;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = devices_.find(path);
            if (it == devices_.end()) {
                return;
            }
            auto& d = it->second;
            address = d.address;
            if (auto n = property<std::string>(changed, "Name")) {
                d.name = *n;
            }
            if (auto r = property<bool>(changed, "ServicesResolved")) {
                d.services_resolved = *r;
                if (*r) {
                    if (auto pending = pending_services_.find(address); pending != pending_services_.end()) {
                        // The request is taken out of the map, so a further report of resolved
                        // services does not answer it twice.
                        resolved_wanted = pending->second;
                        pending_services_.erase(pending);
                    }
                }
            }
            // BlueZ has no signal for an advertisement as such. A change in one of these
            // properties is the sign that the device has just been heard.
            advertised = changed.count("RSSI") != 0 || changed.count("ManufacturerData") != 0 ||
                         changed.count("ServiceData") != 0 || changed.count("Name") != 0;
        }
        if (advertised) {
            advertise(path);
        }
        // Only the loss of a connection is passed on from here; success is reported by the task in
        // connect, when its call returns.
        if (connected && !*connected) {
            post([this, address] { central([&](ble_central_delegate& d) { d.on_disconnected(address); }); });
        }
        if (resolved_wanted) {
            post([this, address, path, wanted = *resolved_wanted] { answer_services(address, path, wanted); });
        }
    }

    bool below_adapter(const std::string& path) const {
        // For the adapter "/org/bluez/hci0" the path "/org/bluez/hci0/dev_1" passes. The adapter
        // itself and "/org/bluez/hci0/" are too short, and "/org/bluez/hci01/dev_1" fails because
        // its next character is not a slash.
        return path.size() > adapter_path_.size() + 1 && path.compare(0, adapter_path_.size(), adapter_path_) == 0 &&
               path[adapter_path_.size()] == '/';
    }

    // The device whose object path begins the path of one of its attributes.
    peripheral_id address_of_child(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [device_path, d] : devices_) {
            // The added slash keeps a device path from matching another that merely begins the
            // same: ".../dev_1" must not claim the attributes of ".../dev_12".
            if (path.compare(0, device_path.size() + 1, device_path + "/") == 0) {
                return d.address;
            }
        }
        return {};
    }

    // Goes from true to false when construction fails or the bus connection is lost, and is never
    // set back; a new object is needed to try again.
    bool available_ = true;
    // Declared ahead of the proxies and match slots that depend on it, so it is destroyed after
    // them.
    std::unique_ptr<sdbus::IConnection> connection_;
    std::unique_ptr<sdbus::IProxy> root_;
    std::unique_ptr<sdbus::IProxy> adapter_;
    // Set in the constructor and not changed afterwards, so it is read without the lock.
    std::string adapter_path_;
    std::vector<sdbus::Slot> matches_;
    bus_event_loop loop_;

    std::mutex mutex_;
    std::string bluez_owner_;  // BlueZ's unique name on the bus
    bool powered_ = false;
    bool scanning_ = false;
    std::weak_ptr<ble_central_delegate> delegate_;
    std::map<peripheral_id, std::weak_ptr<ble_peripheral_delegate>> peripheral_delegates_;
    // Records are added or updated but not removed, so a device stays known after it disconnects.
    std::map<std::string, device_state> devices_;
    // Service requests waiting for ServicesResolved, one per peripheral: a newer request replaces
    // the one before it.
    std::map<peripheral_id, std::set<std::string>> pending_services_;
    serial_event_queue queue_;
};

}  // namespace

// Construction and start are separate steps because the signal handlers need a weak pointer to an
// object already owned by a shared_ptr. The result is never null, so callers learn from powered_on
// whether Bluetooth can be used.
std::shared_ptr<ble_central> bluez_central::create(const std::string& bus_address) {
    auto central = std::make_shared<bluez_central_impl>(bus_address);
    central->start();
    return central;
}

}  // namespace qor::mini_pals::bluetooth
