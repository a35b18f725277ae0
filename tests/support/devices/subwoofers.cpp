/*
 * Builds a simulated subwoofer behind a real finder, so that tests go through discovery and
 * connection as the application does. `find` has to succeed first, because it fills the descriptor
 * that `profile`, `connect` and `connect_recorded` use. A connection from either of the last two
 * can then go to `make_demo_holder`, which wraps it in an engine.
 */
#include "support/devices/subwoofers.h"

#include <sstream>
#include <utility>
#include <vector>

#include "device/connection_helper.h"
#include "device/target_profile_manager.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "simulator/shim_finder.h"

namespace qor::test {

namespace dc = mini_pals::discovery_and_connection;

// The finder's list takes a copy of `device`, so `device` must be initialized first; both then
// share one simulated device.
simulated_subwoofer::simulated_subwoofer(std::filesystem::path const& state_file, device_shim::OZB_TYPES kind)
    : device(std::make_shared<device_shim::device_shim_ozb>(state_file.string(), kind, std::istringstream("{}"))),
      finder(dc::make_finder({AppConnection::demo}, std::make_shared<device_shim::shim_finder>(
                                                        std::vector<std::shared_ptr<device_shim::device_shim>>{device}))) {}

bool simulated_subwoofer::find() { return finder->check_once(descriptor); }

target_profile const* simulated_subwoofer::profile() const {
    return target_profile_manager::LookupAnyByModel(descriptor.code_name);
}

std::shared_ptr<dc::device_connection> simulated_subwoofer::connect() {
    dc::device_connection_interruption_hook hook;
    return finder->connect(descriptor, hook);
}

std::shared_ptr<recording_connection> simulated_subwoofer::connect_recorded() {
    return std::make_shared<recording_connection>(connect());
}

std::shared_ptr<connection_holder> make_demo_holder(dispatcher_t* dispatcher, target_profile const* profile,
                                                    std::shared_ptr<dc::device_connection> connection) {
    auto holder = std::make_shared<connection_holder>();
    // The dispatcher and profile are plain pointers that the holder doesn't own, while the
    // connection is handed over to the engine.
    holder->dispatcher = dispatcher;
    holder->profile = profile;
    holder->engine = std::make_unique<connection_helper>(std::move(connection));
    holder->engine->set_unsolicited_handler([](std::string&&) { return true; });
    holder->is_demo = true;
    return holder;
}

}  // namespace qor::test
