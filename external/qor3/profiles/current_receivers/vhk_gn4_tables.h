#pragma once
// The current receiver family's unit tables, built once and shared by its command builders: the
// speaker codes of the level, distance and bass-management commands, the speakers' bits in the
// sweep mask, the devices' group indexes and profile numbers, and the treble shelf that the
// upload adds to overhead speakers. Each table is a short vector of {key, value} pairs searched
// in order; a key that is absent throws std::invalid_argument "invalid T specified".

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/speaker_model.h"

namespace qor::gn4_priv {

template <class K, class V>
using unit_table = std::vector<std::pair<K, V>>;

// b0, b1, b2, a1, a2 (a0 = 1).
using shelf_biquad = std::array<double, 5>;
using shelf_biquads = std::array<shelf_biquad, 2>;

unit_table<speaker const*, char> const& speaker_code_table();
// A null speaker and basic_speaker::not_a_speaker() have no bit (0).
unit_table<speaker const*, std::uint32_t> const& speaker_bit_table();
unit_table<speaker_combination const*, std::uint32_t> const& combination_index_table();
unit_table<speaker_profile const*, std::uint32_t> const& profile_index_table();
// One row for each of the nine rates the family computes for.
unit_table<sampling_frequency const*, shelf_biquads> const& height_shelf_table();

template <class K, class V>
V const& speaker_table_lookup(unit_table<K, V> const& table, K key) {
    for (auto const& [k, v] : table) {
        if (k == key) {
            return v;
        }
    }
    throw std::invalid_argument("invalid T specified");
}

std::uint32_t profile_index(speaker_profile const* profile);
std::uint32_t combination_index(speaker_combination const* group);

// The shelf of the rate, scaled so that the cascade passes 0 dB at 0 Hz: the second biquad's
// b0, b1 and b2 are divided by the cascade's gain there. Empty when `wanted` is false or the
// rate is not in the table.
std::vector<shelf_biquad> height_shelf_biquads(sampling_frequency const* rate, bool wanted);

}  // namespace qor::gn4_priv
