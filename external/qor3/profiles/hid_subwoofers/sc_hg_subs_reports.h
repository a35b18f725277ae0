#pragma once
// The HID subwoofers' reports as the hex text the HID connection sends: the command byte twice,
// then the data. The tone and erase reports carry no data.

#include <cstdint>
#include <memory>
#include <string>

#include "calc/channel_equalization.h"
#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "foundation/speaker_model.h"

namespace qor::sc_hg_subs_detail {

inline constexpr std::uint8_t start_tone = 5;
inline constexpr std::uint8_t stop_tone = 6;
inline constexpr std::uint8_t set_biquad = 9;
inline constexpr std::uint8_t remove_eq = 41;

// "0505" "Starting test tone" / "0606" "Stopping test tone".
basic_command tone_command(bool start);
// "2929" "Removing old eq".
basic_command erase_command();
// 52 bytes: 09 09, the index twice, b0, b1, b2, a1, a2 and their sum as little-endian doubles.
std::string biquad_report(std::size_t index, biquad const& section);
// The start or stop tone for the Subwoofer or "None"; null for any other speaker.
std::unique_ptr<basic_command_generator> tone_for(speaker const* spkr);

}  // namespace qor::sc_hg_subs_detail
