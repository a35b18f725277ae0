/*
 * The answer to the position query is checked by the base class first, then split into an offset
 * and a register; resume_at moves the owner to the recorded command only if both match.
 */
#include "device/resummable_updates_command_generator.h"

#include "foundation/hex.h"

namespace qor {

bool parse_hex_word(std::string_view text, std::uint32_t& out) {
    const auto value = hex::parse_number(text, 8);
    if (!value) {
        return false;
    }
    out = static_cast<std::uint32_t>(*value);
    return true;
}

bool resummable_updates_command_generator::resume_at(std::uint32_t offset, std::uint32_t device_crc) {
    const auto it = resume_points.find(offset);
    if (it == resume_points.end() || it->second.running_crc != device_crc) {
        return false;
    }
    move_to_pos(it->second.index);
    return true;
}

VGR resummable_updates_command_generator::resume_command::verify_getter(std::string_view reply) {
    const VGR verdict = basic_command::verify_getter(reply);
    if (verdict != VGR::done || owner == nullptr) {
        return verdict;
    }
    const std::string_view value = result_value();
    std::uint32_t offset = 0;
    std::uint32_t crc = 0;
    // "0000100089ABCDEF" gives offset 0x1000 and register 0x89ABCDEF. A malformed or unmatched
    // answer leaves the generator where it is, and the verdict stays done.
    if (value.size() == 16 && parse_hex_word(value.substr(0, 8), offset) && parse_hex_word(value.substr(8), crc)) {
        owner->resume_at(offset, crc);
    }
    return verdict;
}

}  // namespace qor
