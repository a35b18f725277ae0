#pragma once
// A firmware upload that can continue where an interrupted one stopped. Every programming
// command is recorded as a resume point under its byte offset, with the check register over
// everything before it; when the device reports the offset it will program next and its own
// register, and both match a recorded point, the generator jumps to that block's command so the
// erase and the blocks the device already holds are not sent again.

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"

namespace qor {

class resummable_updates_command_generator : public basic_pcommand_generator {
public:
    struct resume_point {
        std::uint32_t running_crc = 0;  // the register over all data before the block
        std::uint32_t offset = 0;
        std::uint32_t index = 0;  // the position of the block's command in this generator
    };

    // The query of the device's position ("<prefix>PRGR0?;"). Its verdict is always the base
    // verdict; only a well-formed answer that matches a resume point moves the generator.
    class resume_command : public basic_command {
    public:
        resume_command(resummable_updates_command_generator* owner, std::string description, std::string code)
            : basic_command(validate_mode::both, std::move(description), std::move(code)), owner(owner) {}

        VGR verify_getter(std::string_view reply) override;

        resummable_updates_command_generator* owner;
    };

    explicit resummable_updates_command_generator(std::uint32_t block_size) : block_size(block_size) {}

    // Moves to the command of the block at `offset` when the device's register matches the
    // one recorded before it; true when it moved.
    bool resume_at(std::uint32_t offset, std::uint32_t device_crc);

    std::uint32_t block_size;
    std::unordered_map<std::uint32_t, resume_point> resume_points;
    std::uint32_t build_number = 0;
};

// Reads exactly eight hexadecimal digits (either case) as a number; false for anything else.
bool parse_hex_word(std::string_view text, std::uint32_t& out);

}  // namespace qor
