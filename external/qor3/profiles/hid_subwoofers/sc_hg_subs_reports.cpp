/*
 * Turns commands and biquads into the hexadecimal text of one report each. Reports begin with
 * command_bytes; a biquad's coefficients are then appended through append_double.
 */
#include "profiles/hid_subwoofers/sc_hg_subs_reports.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace qor::sc_hg_subs_detail {

namespace {

using mode = basic_command::validate_mode;

std::string command_bytes(std::uint8_t command) { return fmt::format("{:02X}{:02X}", command, command); }

// The double's bytes in memory order, which is little-endian on every target this builds for.
void append_double(std::string& text, double value) {
    // Stops the build on a big-endian target, where the copied bytes would come out reversed.
    static_assert(std::endian::native == std::endian::little);
    unsigned char bytes[sizeof(double)];
    std::memcpy(bytes, &value, sizeof value);
    // Two digits per byte, lowest byte first: 1.0 becomes "000000000000F03F".
    for (unsigned char b : bytes) {
        fmt::format_to(std::back_inserter(text), "{:02X}", b);
    }
}

}  // namespace

basic_command tone_command(bool start) {
    return basic_command(mode::both, start ? "Starting test tone" : "Stopping test tone",
                         command_bytes(start ? start_tone : stop_tone), "", set_only);
}

basic_command erase_command() { return basic_command(mode::both, "Removing old eq", command_bytes(remove_eq), "", set_only); }

std::string biquad_report(std::size_t index, biquad const& s) {
    // Only the low byte of the index is kept, so 256 would repeat 0; the family's 8 biquads use 0
    // to 7. Index 3 starts the text with "09090303".
    const auto i = static_cast<std::uint8_t>(index & 0xFFu);
    std::string text = command_bytes(set_biquad) + fmt::format("{:02X}{:02X}", i, i);
    for (double v : {s.b0, s.b1, s.b2, s.a1, s.a2}) {
        append_double(text, v);
    }
    // The parentheses fix the order of the additions, as another order can round differently and
    // change the bytes of the check.
    append_double(text, (((s.b0 + s.b1) + s.b2) + s.a1) + s.a2);
    return text;
}

// Speakers are compared by address. The subwoofer starts the tone and not_a_speaker() stops it;
// chirp_commands replaces the null with an empty generator.
std::unique_ptr<basic_command_generator> tone_for(speaker const* spkr) {
    if (spkr != basic_speaker::subwoofer() && spkr != basic_speaker::not_a_speaker()) {
        return nullptr;
    }
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(tone_command(spkr == basic_speaker::subwoofer()));
    return g;
}

}  // namespace qor::sc_hg_subs_detail
