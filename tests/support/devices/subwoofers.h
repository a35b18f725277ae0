#pragma once
// A simulated subwoofer reached the way discovery reaches one: the device, the shim finder in
// the demonstration slot of the multi finder, the descriptor it reports and the connections it
// opens. The holder it fills is the one the demonstration road gives the procedures.

#include <filesystem>
#include <memory>

#include "pals/common/discovery_and_connection/device_connection.h"
#include "pals/common/discovery_and_connection/device_finder.h"
#include "procedures/connection_holder.h"
#include "procedures/dispatcher.h"
#include "simulator/device_shim_ozb.h"
#include "support/fakes/recording_connection.h"

namespace qor {
class target_profile;
}

namespace qor::test {

class simulated_subwoofer {
public:
    // The device keeps its state in `state_file`, starting from an empty one.
    simulated_subwoofer(std::filesystem::path const& state_file, device_shim::OZB_TYPES kind);

    // Asks the finder once; true when it reported the device, whose descriptor is then kept.
    bool find();
    // The profile the registry names for the found descriptor's model; null when none does.
    target_profile const* profile() const;
    // A new connection to the found device.
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connect();
    // A new connection to the found device, with every text sent recorded.
    std::shared_ptr<recording_connection> connect_recorded();

    // Declared first, so that it outlives the finder that lists it.
    std::shared_ptr<device_shim::device_shim_ozb> device;
    std::shared_ptr<mini_pals::discovery_and_connection::device_finder> finder;
    mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor;
};

// A holder for the found device's profile over `connection`, as the demonstration road fills
// one: unsolicited texts taken and dropped, marked as a demonstration device.
std::shared_ptr<connection_holder> make_demo_holder(
    dispatcher_t* dispatcher, target_profile const* profile,
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connection);

}  // namespace qor::test
