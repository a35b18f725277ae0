#pragma once
// The firmware manager of every family that uploads firmware files of the system's own format:
// it compares versions and turns a validated file into a resumable sequence of "PRG" commands
// (resume query, erase, one programming command per block, start-up information).
//
// File layout (unsigned 32-bit little-endian numbers): variant id, build number, product id,
// then the body. With variant 4 the body is a count N, N sub-payload sizes and the N
// sub-payloads; otherwise it is one sub-payload. Every sub-payload starts with its check word
// and its own size (head included); the sub-payloads, heads included, are what is uploaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "device/firmware_manager.h"
#include "device/resummable_updates_command_generator.h"
#include "foundation/version.h"

namespace qor {

struct base_firmware_manager_args {
    bool combine_blocks = false;      // several block lines per request
    std::uint32_t check_interval = 0;  // a statistics query after this many blocks (0: none)
};

class base_firmware_manager : public firmware_manager {
public:
    using setup_function = std::function<update_setup()>;

    // The variant id that selects the multi-part layout.
    static constexpr std::uint32_t multi_part_variant = 4;

    base_firmware_manager(version_t resume_from, std::string file_name, version_t target_version,
                          std::uint32_t variant_id, std::uint32_t product_id, std::uint32_t block_size,
                          setup_function setup, base_firmware_manager_args args);
    // `prefix` goes before every command code (the address of one device of a pair).
    base_firmware_manager(std::string prefix, version_t resume_from, std::string file_name,
                          version_t target_version, std::uint32_t variant_id, std::uint32_t product_id,
                          std::uint32_t block_size, setup_function setup, base_firmware_manager_args args);

    update_check_result check_if_needs_update(property_value const& device_version) const override;
    bool check_if_successful(property_value const& device_version) const override;
    // An empty set-up function throws std::bad_function_call.
    update_setup get_update_setup() const override;
    std::unique_ptr<command_generator> get_firmware_update_commands(
        std::string_view firmware_directory, property_value const& device_version,
        std::unique_ptr<firmware_update_context>& context) const override;
    std::unique_ptr<command_generator> get_firmware_update_commands_from_file(
        std::string_view file_path, property_value const& device_version, std::uint32_t& build_number,
        std::unique_ptr<firmware_update_context>& context) const override;
    bool offers_file_update() const override { return true; }
    bool has_minimum_version_check() const override { return false; }
    std::unique_ptr<command_generator> get_minimum_version_commands(bool& fulfilled) const override;

    // Whether a device at this version can continue an interrupted update.
    bool resume_allowed(property_value const& device_version) const;

    // Builds the upload of the file `file_name` under `directory` (opened by the firmware file
    // reader). Throws std::runtime_error for unreadable or short files and
    // std::invalid_argument for files of another product or variant or with inconsistent sizes.
    std::unique_ptr<resummable_updates_command_generator> build_update_commands(
        std::string_view directory, std::string file_name, property_value const& device_version) const;

    std::uint32_t block_size;
    std::string prefix;
    version_t resume_from;
    std::string file_name;
    version_t target_version;
    std::uint32_t variant_id;
    std::uint32_t product_id;
    base_firmware_manager_args args;
    setup_function setup;
};

}  // namespace qor
