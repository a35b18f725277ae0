#pragma once
// The command sequences that drive a current-family device around a measurement: the commands
// that several sequences share (held for the life of the program), the host firmware check,
// the power-up waits and the sweep command.

#include <chrono>
#include <cstdint>
#include <memory>

#include "device/basic_command.h"
#include "device/command.h"
#include "device/special_commands.h"
#include "foundation/speaker_model.h"
#include "profiles/current_receivers/vhk_gn4_host_version_minimum.h"

namespace qor::gn4_priv {

// "Z1POW1;": power on.
std::shared_ptr<command> const& power_on_command();
// "CTRL01;" and "CTRL00;": take and release the device for measuring.
std::shared_ptr<command> const& enter_qor_mode_command();
std::shared_ptr<command> const& exit_qor_mode_command();

// The build of the host firmware, asked with "IDS", must be at least N. With a flag, a build
// below N completes the command and leaves the flag alone.
template <int N>
std::shared_ptr<command> host_version_check(bool* passed = nullptr) {
    return std::make_shared<contained_value_checker_command<int, gn4_host_version_minimum<N>>>(
        basic_command::validate_mode::both, "checking host fw minimum", "IDS", passed);
}
inline constexpr int measurement_host_build = 67;
inline constexpr int quick_measurement_host_build = 56;

// Pauses after an answered "IDS?;" while the device powers up and then settles, and after a
// sweep starts.
inline constexpr std::chrono::milliseconds power_on_wait{15000};
inline constexpr std::chrono::milliseconds stabilize_wait{5000};
inline constexpr std::chrono::milliseconds sweep_start_wait{1700};

// "Z1QORCRP" with the speaker's sweep bit as eight upper-case hexadecimal digits; the "None"
// speaker stops the sweep. A speaker without a bit throws std::invalid_argument.
basic_command sweep_command(speaker const* spkr);

}  // namespace qor::gn4_priv
