#pragma once
// The level the receivers' subwoofers gain by summing in the room, by the profile's subwoofer
// count. A stored document can list more subwoofers than the receivers drive, so the read is
// bounded rather than trusted.

#include <array>
#include <cstddef>

namespace qor {

// Indexed by the subwoofer count, 0 to 4, in dB.
inline constexpr std::array<double, 5> subwoofer_sum_table{0.0, 0.0, 6.0, 9.5, 12.0};

// subwoofer_sum_table[count]; std::out_of_range when count is past the table.
double subwoofer_sum_db(std::size_t count);

}  // namespace qor
