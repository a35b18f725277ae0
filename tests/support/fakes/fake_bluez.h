#pragma once
// A small stand-in for the BlueZ service on a private bus: one adapter and one device with its
// GATT service and two characteristics. Commands written to the first characteristic are
// answered by notifications through `reply`.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sdbus-c++/sdbus-c++.h>

#include "pals/linux/bluetooth/bus_event_loop.h"

namespace qor::test {

class fake_bluez {
public:
    struct device {
        std::string address = "C0:FF:EE:00:00:01";
        std::string name;   // the advertised local name ("Name")
        std::string alias;  // what BlueZ shows otherwise ("Alias")
        std::string service_uuid;
    };

    fake_bluez(const std::string& bus_address, device d);
    ~fake_bluez();

    // The device side of the protocol: a whole command ("...;") in, the reply bytes out.
    std::function<std::string(const std::string& command)> reply;

    // Another device comes into range: BlueZ announces it with InterfacesAdded.
    void add_device(const device& d);

    std::map<std::string, sdbus::Variant> discovery_filter();
    bool discovering();
    std::vector<std::vector<std::uint8_t>> writes();

private:
    void connect_device();
    void disconnect_device();
    void write(const std::vector<std::uint8_t>& value, const std::map<std::string, sdbus::Variant>& options);

    device device_;
    std::unique_ptr<sdbus::IConnection> connection_;
    std::unique_ptr<sdbus::IObject> root_;
    std::unique_ptr<sdbus::IObject> adapter_;
    std::unique_ptr<sdbus::IObject> device_object_;
    std::unique_ptr<sdbus::IObject> service_;
    std::unique_ptr<sdbus::IObject> characteristic_;
    std::unique_ptr<sdbus::IObject> second_characteristic_;
    std::vector<std::unique_ptr<sdbus::IObject>> added_;
    qor::mini_pals::bluetooth::bus_event_loop loop_;

    std::mutex mutex_;
    std::map<std::string, sdbus::Variant> filter_;
    bool discovering_ = false;
    bool connected_ = false;
    bool resolved_ = false;
    bool notifying_ = false;
    std::vector<std::uint8_t> value_;
    std::string pending_;
    std::vector<std::vector<std::uint8_t>> writes_;
};

}  // namespace qor::test
