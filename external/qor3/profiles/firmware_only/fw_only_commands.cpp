// Commands of the firmware-only family: nothing to measure, so no preparation nor sweep; exclusive
// control is taking and releasing the device.

#include <chrono>

#include "device/basic_command_generator.h"
#include "profiles/firmware_only/fw_only.h"
#include "profiles/firmware_only/fw_only_detail.h"

namespace qor {

namespace fw_only_detail {

namespace {

using mode = basic_command::validate_mode;

// Taking control waits for the device to finish what it is doing.
constexpr std::chrono::milliseconds acquire_time_out{15000};

}  // namespace

basic_command acquire_control() {
    return basic_command(mode::both, "Acquiring exclusive control...", "CTRL", "1", acquire_time_out);
}

basic_command release_control() { return basic_command(mode::both, "Releasing exclusive control...", "CTRL", "0"); }

}  // namespace fw_only_detail

std::pair<target_profile::generator, std::unique_ptr<measurement_context>> fw_only::pre_measurement_commands() const {
    return {nullptr, nullptr};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
fw_only::pre_quick_measurement_commands() const {
    return {nullptr, nullptr};
}

target_profile::generator fw_only::chirp_commands(measurement_context const&, speaker const*, bool) const {
    return nullptr;
}

target_profile::generator fw_only::power_on_commands() const { return std::make_unique<basic_command_generator>(); }

target_profile::generator fw_only::exclusive_control_commands(bool enter, bool, measurement_context const*) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(enter ? fw_only_detail::acquire_control() : fw_only_detail::release_control());
    return g;
}

}  // namespace qor
