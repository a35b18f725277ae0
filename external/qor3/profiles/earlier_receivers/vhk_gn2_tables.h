#pragma once
// The earlier family's unit-wide tables (device numbers of profiles, speaker groups and speakers,
// the speakers' bits in the sweep mask, the heights' treble shelf) and the commands that several of its generators
// share. All are built on first use and never changed.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "device/command.h"
#include "foundation/speaker_model.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor::gn2_priv {

template <class K>
using unit_table = std::vector<std::pair<K const*, std::int32_t>>;

// The value of the first entry whose key is `key` (by address); std::invalid_argument
// "invalid T specified" when there is none.
template <class K>
std::int32_t unit_table_lookup(unit_table<K> const& table, K const* key) {
    for (const auto& [k, value] : table) {
        if (k == key) {
            return value;
        }
    }
    throw std::invalid_argument("invalid T specified");
}

// Profile 1 to 4: 0 to 3.
unit_table<speaker_profile> const& profile_index_table();
// Fronts 0, centers 1, surrounds 2, backs 3, subwoofers 4, heights 1 5, heights 2 6.
unit_table<speaker_combination> const& combination_index_table();
// The speakers' device numbers for the level commands, 0 to 11.
unit_table<speaker> const& speaker_index_table();
// The speakers' bits in the 16-bit sweep mask; the "None" speaker has none (0 stops the sweep).
unit_table<speaker> const& speaker_bit_table();

// The treble shelf the upload adds to the Dolby heights: the current family's table, whose nine
// rates are this family's.
inline gn4_priv::unit_table<sampling_frequency const*, gn4_priv::shelf_biquads> const& height_shelf_table() {
    return gn4_priv::height_shelf_table();
}

std::int32_t profile_index(speaker_profile const* profile);
std::int32_t combination_index(speaker_combination const* group);
std::int32_t speaker_table_lookup(unit_table<speaker> const& table, speaker const* spkr);

// Held by every generator that lists them, so a command keeps its last reply from one run to
// the next.
std::shared_ptr<command> const& power_on_command();         // "Z1POW1;"
std::shared_ptr<command> const& mute_command();             // "Z1MUT1;"
std::shared_ptr<command> const& unmute_command();           // "Z1MUT0;"
std::shared_ptr<command> const& enter_qor_mode_command();   // "QORREQ1;"
// "QORREQ0;": the device answers leaving the correction mode with a line of its own choosing, so
// the first line after the setter counts as the answer.
std::shared_ptr<command> const& exit_qor_mode_command();

}  // namespace qor::gn2_priv
