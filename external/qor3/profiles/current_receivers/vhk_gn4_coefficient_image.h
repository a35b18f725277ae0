#pragma once
// The current receivers' program region: every profile's channel equalisers at every rate in
// the float layout of the model's DSP chip, four profile images one after the other and four
// closing bytes. The TI models (types 0 to 4) frame each profile image with markers and its own
// check value and end the region with four zero bytes; the NXP models (types 5 and 6) pack the
// records without framing and end the region with the check value of everything before it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "calc/target_capabilities.h"
#include "device/upload_arguments.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_model_type.h"

namespace qor::gn4_priv {

inline constexpr std::size_t ti_profile_image_size = 32768;
inline constexpr std::size_t nxp_profile_image_size = 12600;
inline constexpr std::size_t profile_image_count = 4;
// Channel gain and b1, b2, -a1, -a2 of fifteen sections; b0, b1, b2, -a1, -a2 of fifteen.
inline constexpr std::size_t ti_record_size = 4 + 15 * 16;
inline constexpr std::size_t nxp_record_size = 15 * 20;
// Where the TI records start in their profile image: after the start marker, the check value
// and the format word.
inline constexpr std::size_t ti_records_offset = 16;

inline constexpr std::array<std::uint8_t, 8> image_start_marker{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};
inline constexpr std::array<std::uint8_t, 8> image_end_marker{0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21};

// The rates of the region, in the order the records are written.
std::vector<sampling_frequency const*> const& program_region_rates();

bool uses_ti_format(gn4_model_type type);
std::size_t profile_image_size(gn4_model_type type);
// Four profile images and four closing bytes: 131076 or 50404.
std::size_t program_region_size(gn4_model_type type);

// The whole region for the upload's equalisers. A disabled profile (or one without an enable)
// repeats the first profile's data in its own place. Throws std::runtime_error "Critical
// internal error, EQ capability mismatch" when a channel, with the height shelf of an overhead
// speaker, does not come to fifteen sections.
std::vector<std::uint8_t> coefficient_image(gn4_model_type type, target_capabilities const& capabilities,
                                            vhk_gn4_measurement_context const& context,
                                            upload_arguments const& arguments);

}  // namespace qor::gn4_priv
