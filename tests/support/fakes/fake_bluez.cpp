/*
 * Stands in for the BlueZ daemon on a bus of the test's choosing: it takes the name org.bluez and
 * exports an adapter, a device, a service and two characteristics. A client starts discovery,
 * connects, turns on notifications and writes command text in pieces to the first characteristic.
 * `write` joins the pieces up to a semicolon, asks `reply` for the answer and publishes it as a
 * change of the Value property. The bus handlers and the test's accessors share their state under
 * one mutex.
 */
#include "support/fakes/fake_bluez.h"

#include <cstdio>

namespace qor::test {
namespace {

constexpr const char* adapter_interface = "org.bluez.Adapter1";
constexpr const char* device_interface = "org.bluez.Device1";
constexpr const char* service_interface = "org.bluez.GattService1";
constexpr const char* characteristic_interface = "org.bluez.GattCharacteristic1";

// D-Bus object paths allow only letters, digits and underscores between slashes, so the colons are
// replaced: "AB:CD" gives "/org/bluez/hci0/dev_AB_CD".
std::string device_path(const std::string& address) {
    std::string p = "/org/bluez/hci0/dev_" + address;
    for (auto& c : p) {
        if (c == ':') {
            c = '_';
        }
    }
    return p;
}

}  // namespace

fake_bluez::fake_bluez(const std::string& bus_address, device d) : device_(std::move(d)) {
    connection_ = sdbus::createSessionBusConnectionWithAddress(bus_address);
    // Clients address BlueZ by this well-known name, so with it their calls arrive here.
    connection_->requestName("org.bluez");

    root_ = sdbus::createObject(*connection_, "/");
    // The object manager at the root lets a client list the objects below it with their interfaces
    // and properties, which is how BlueZ clients find adapters and devices.
    root_->addObjectManager();
    root_->finishRegistration();

    adapter_ = sdbus::createObject(*connection_, "/org/bluez/hci0");
    adapter_->registerMethod("SetDiscoveryFilter")
        .onInterface(adapter_interface)
        .implementedAs([this](const std::map<std::string, sdbus::Variant>& filter) {
            std::lock_guard<std::mutex> lock(mutex_);
            filter_ = filter;
        });
    adapter_->registerMethod("StartDiscovery").onInterface(adapter_interface).implementedAs([this] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            discovering_ = true;
        }
        // An advertisement: BlueZ reports it as a changed signal strength.
        device_object_->emitPropertiesChangedSignal(device_interface, {"RSSI"});
    });
    adapter_->registerMethod("StopDiscovery").onInterface(adapter_interface).implementedAs([this] {
        std::lock_guard<std::mutex> lock(mutex_);
        discovering_ = false;
    });
    adapter_->registerProperty("Powered").onInterface(adapter_interface).withGetter([] { return true; });
    adapter_->finishRegistration();

    const std::string dev = device_path(device_.address);
    device_object_ = sdbus::createObject(*connection_, dev);
    device_object_->registerMethod("Connect").onInterface(device_interface).implementedAs([this] { connect_device(); });
    device_object_->registerMethod("Disconnect").onInterface(device_interface).implementedAs([this] {
        disconnect_device();
    });
    device_object_->registerProperty("Address").onInterface(device_interface).withGetter([this] {
        return device_.address;
    });
    device_object_->registerProperty("Name").onInterface(device_interface).withGetter([this] { return device_.name; });
    device_object_->registerProperty("Alias").onInterface(device_interface).withGetter([this] { return device_.alias; });
    // A fixed strength, so each simulated advertisement carries the same value.
    device_object_->registerProperty("RSSI").onInterface(device_interface).withGetter([] { return std::int16_t(-50); });
    device_object_->registerProperty("Connected").onInterface(device_interface).withGetter([this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return connected_;
    });
    device_object_->registerProperty("ServicesResolved").onInterface(device_interface).withGetter([this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return resolved_;
    });
    device_object_->finishRegistration();

    // A generic service first, then ours, so the transport must pick by UUID.
    service_ = sdbus::createObject(*connection_, dev + "/service0010");
    service_->registerProperty("UUID").onInterface(service_interface).withGetter([this] { return device_.service_uuid; });
    service_->registerProperty("Device").onInterface(service_interface).withGetter([dev] { return sdbus::ObjectPath(dev); });
    service_->registerProperty("Primary").onInterface(service_interface).withGetter([] { return true; });
    service_->finishRegistration();

    // Both characteristics are built alike, and `first` decides the UUID and which one takes
    // writes and turns on replies. The handlers copy `first` and `dev` because they run after the
    // constructor has returned, when its locals are gone.
    auto make_characteristic = [&](const std::string& path, bool first) {
        auto c = sdbus::createObject(*connection_, path);
        c->registerProperty("UUID").onInterface(characteristic_interface).withGetter([first] {
            return std::string(first ? "0000aaa1-0000-1000-8000-00805f9b34fb" : "0000aaa2-0000-1000-8000-00805f9b34fb");
        });
        c->registerProperty("Service").onInterface(characteristic_interface).withGetter([dev] {
            return sdbus::ObjectPath(dev + "/service0010");
        });
        c->registerProperty("Value").onInterface(characteristic_interface).withGetter([this] {
            // Both characteristics read the same `value_`; the change signal is sent for the first
            // one only.
            std::lock_guard<std::mutex> lock(mutex_);
            return value_;
        });
        c->registerMethod("StartNotify").onInterface(characteristic_interface).implementedAs([this, first] {
            // The call succeeds on the second characteristic too but leaves `notifying_` alone, so
            // a client that subscribes to the wrong one gets no replies.
            if (first) {
                std::lock_guard<std::mutex> lock(mutex_);
                notifying_ = true;
            }
        });
        c->registerMethod("StopNotify").onInterface(characteristic_interface).implementedAs([] {});
        c->registerMethod("WriteValue")
            .onInterface(characteristic_interface)
            .implementedAs([this, first](const std::vector<std::uint8_t>& value,
                                         const std::map<std::string, sdbus::Variant>& options) {
                if (!first) {
                    // An sdbus::Error thrown from a method handler goes back to the caller as a
                    // D-Bus error reply.
                    throw sdbus::Error("org.bluez.Error.NotPermitted", "wrong characteristic");
                }
                write(value, options);
            });
        c->finishRegistration();
        return c;
    };
    // Object paths in handle order: char0011 is the first characteristic.
    characteristic_ = make_characteristic(dev + "/service0010/char0011", true);
    second_characteristic_ = make_characteristic(dev + "/service0010/char0013", false);

    // Started last, because the handlers use objects created along the way: StartDiscovery,
    // registered on the adapter, emits its signal through `device_object_`, which is made later.
    loop_.start(*connection_, [](const std::string& reason) {
        std::fprintf(stderr, "fake BlueZ: its bus connection was lost: %s\n", reason.c_str());
    });
}

// Stops handling bus traffic before the objects and the state that the handlers use are destroyed.
fake_bluez::~fake_bluez() { loop_.stop(); }

// Services count as resolved as soon as the link is up, so one signal reports both changes. The
// lock must be released first: emitting the signal reads the values through the property getters,
// which take the same mutex.
void fake_bluez::connect_device() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connected_ = true;
        resolved_ = true;
    }
    device_object_->emitPropertiesChangedSignal(device_interface, {"Connected", "ServicesResolved"});
}

// Clears both flags together and, as in `connect_device`, signals only after the lock is released.
void fake_bluez::disconnect_device() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connected_ = false;
        resolved_ = false;
    }
    device_object_->emitPropertiesChangedSignal(device_interface, {"Connected", "ServicesResolved"});
}

void fake_bluez::write(const std::vector<std::uint8_t>& value, const std::map<std::string, sdbus::Variant>& options) {
    auto type = options.find("type");
    // BlueZ's "request" type is a write with response. A write that names another type, or none,
    // is refused.
    if (type == options.end() || type->second.get<std::string>() != "request") {
        throw sdbus::Error("org.bluez.Error.InvalidArguments", "writes must be requests");
    }
    std::string command;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // 20 bytes is what a write can carry at the default ATT MTU of 23, after 3 bytes of
        // header. The check comes before the recording, so a refused write appears neither in
        // `writes_` nor in `pending_`.
        if (value.size() > 20) {
            throw sdbus::Error("org.bluez.Error.InvalidValueLength", "more than 20 bytes");
        }
        writes_.push_back(value);
        pending_.append(value.begin(), value.end());
        // Commands may span several writes: after "AB" and then "C;D", the semicolon is at index
        // 3, "ABC;" is taken as the command and "D" stays for the next one. Without a semicolon, a
        // subscription or a `reply` function, the text stays in `pending_` and the write still
        // succeeds.
        const auto end = pending_.find(';');
        if (end == std::string::npos || !notifying_ || !reply) {
            return;
        }
        command = pending_.substr(0, end + 1);
        pending_.erase(0, end + 1);
    }
    // Called without the lock, so the function may use accessors such as `writes`.
    const std::string answer = reply(command);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before the signal, which fetches the new value through the getter.
        value_.assign(answer.begin(), answer.end());
    }
    characteristic_->emitPropertiesChangedSignal(characteristic_interface, {"Value"});
}

// Adds a further device that a client can discover but not connect to, since it has no Connect
// method and reports itself as disconnected. The getters hold copies because `d` may be gone once
// this returns.
void fake_bluez::add_device(const device& d) {
    auto object = sdbus::createObject(*connection_, device_path(d.address));
    object->registerProperty("Address").onInterface(device_interface).withGetter([a = d.address] { return a; });
    object->registerProperty("Name").onInterface(device_interface).withGetter([n = d.name] { return n; });
    object->registerProperty("Alias").onInterface(device_interface).withGetter([a = d.alias] { return a; });
    object->registerProperty("Connected").onInterface(device_interface).withGetter([] { return false; });
    object->registerProperty("ServicesResolved").onInterface(device_interface).withGetter([] { return false; });
    object->finishRegistration();
    // Announces the object to clients that have already listed the existing ones.
    object->emitInterfacesAddedSignal({device_interface});
    std::lock_guard<std::mutex> lock(mutex_);
    // The object has to be kept, since destroying it would take it off the bus.
    added_.push_back(std::move(object));
}

// Gives the filter as last set by the client, or an empty map if none was set.
std::map<std::string, sdbus::Variant> fake_bluez::discovery_filter() {
    std::lock_guard<std::mutex> lock(mutex_);
    return filter_;
}

bool fake_bluez::discovering() {
    std::lock_guard<std::mutex> lock(mutex_);
    return discovering_;
}

std::vector<std::vector<std::uint8_t>> fake_bluez::writes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return writes_;
}

}  // namespace qor::test
