#pragma once
// What a device family that takes firmware from the application tells the connection and
// firmware-update procedures: whether the device's version needs this application's update,
// whether an update took, and the commands that perform it. Managers only build command
// generators; the command engine runs them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "device/command_generator.h"
#include "foundation/property_value.h"

namespace qor {

struct update_check_result {
    bool needed = false;
    std::string device_version;    // "x.y.z" when needed, empty otherwise
    std::string required_version;  // "x.y.z" when needed, empty otherwise
};

// State a family keeps across one update.
class firmware_update_context {
public:
    virtual ~firmware_update_context() = default;
};

class base_firmware_update_context : public firmware_update_context {};

class firmware_manager {
public:
    // Start commands, stop commands and the update's context, all owned by the caller.
    using update_setup = std::tuple<std::unique_ptr<command_generator>, std::unique_ptr<command_generator>,
                                    std::unique_ptr<firmware_update_context>>;

    virtual ~firmware_manager() = default;

    // The version arguments must hold a version_t; any other alternative throws
    // std::bad_variant_access.
    virtual update_check_result check_if_needs_update(property_value const& device_version) const = 0;
    virtual bool check_if_successful(property_value const& device_version) const = 0;
    virtual update_setup get_update_setup() const = 0;
    // The commands that upload the application's own firmware file from `firmware_directory`.
    virtual std::unique_ptr<command_generator> get_firmware_update_commands(
        std::string_view firmware_directory, property_value const& device_version,
        std::unique_ptr<firmware_update_context>& context) const = 0;
    // The commands that upload the file at `file_path`; `build_number` receives the file's.
    virtual std::unique_ptr<command_generator> get_firmware_update_commands_from_file(
        std::string_view file_path, property_value const& device_version, std::uint32_t& build_number,
        std::unique_ptr<firmware_update_context>& context) const = 0;
    virtual bool offers_file_update() const = 0;
    virtual bool has_minimum_version_check() const = 0;
    // Commands that find out whether the device meets its minimum; `fulfilled` is read after
    // they have run.
    virtual std::unique_ptr<command_generator> get_minimum_version_commands(bool& fulfilled) const = 0;
};

}  // namespace qor
