#pragma once
// The firmware manager of a device that updates itself from the network under the
// application's control. Profiles hand it out; the receiver family that has such devices
// implements it. The manager's generators hold pointers into it, so it must outlive them.

#include <cstdint>
#include <memory>

#include "device/command_generator.h"
#include "foundation/version.h"

namespace qor {

// What the device's last check found.
struct self_update_version_info {
    bool is_new_update = false;
    version_t current_version{};
    version_t new_version{};
    std::int32_t state = 0;
};

class self_update_firmware_manager {
public:
    virtual ~self_update_firmware_manager() = default;

    // Reads the device's self-update support and its version.
    virtual std::unique_ptr<command_generator> get_verify_supports_self_update() = 0;
    virtual bool supports_self_update() const = 0;
    // Makes the device look for new firmware on the network.
    virtual std::unique_ptr<command_generator> get_check_for_update_commands(bool prompt) = 0;
    virtual self_update_version_info get_version_info() const = 0;
    // Downloads and installs the offered firmware, reporting an estimated progress.
    virtual std::unique_ptr<command_generator> get_download_and_install_commands() = 0;
};

}  // namespace qor
