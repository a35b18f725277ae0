// The family's key tables: small and searched in order, as the device's digits follow them.

#include <array>
#include <stdexcept>
#include <utility>

#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor::lyd_amp_and_preamp {

qor::mini_pals::logging::LocalLogger LOG_LYD("LYD");

namespace {

// The search compares addresses, not contents, so a key matches only if it is the very object the
// table lists. A key that is not in the table ends in std::invalid_argument, and no default index
// is ever returned.
template <class K, std::size_t N>
std::int32_t lookup(std::array<std::pair<K const*, std::int32_t>, N> const& table, K const* key) {
    for (auto const& [k, v] : table) {
        if (k == key) {
            return v;
        }
    }
    throw std::invalid_argument("invalid T specified");
}

}  // namespace

std::int32_t profile_index(speaker_profile const* profile) {
    static const std::array<std::pair<speaker_profile const*, std::int32_t>, 4> table{{
        {&basic_speaker_profile::profile1, 0},
        {&basic_speaker_profile::profile2, 1},
        {&basic_speaker_profile::profile3, 2},
        {&basic_speaker_profile::profile4, 3},
    }};
    return lookup(table, profile);
}

// Both subwoofers() and subwoofer1() give 1, so a single or combined subwoofer group shares its
// digit with the first of two.
std::int32_t group_index(speaker_combination const* group) {
    static const std::array<std::pair<speaker_combination const*, std::int32_t>, 4> table{{
        {basic_speaker_combination::fronts(), 0},
        {basic_speaker_combination::subwoofers(), 1},
        {basic_speaker_combination::subwoofer1(), 1},
        {basic_speaker_combination::subwoofer2(), 2},
    }};
    return lookup(table, group);
}

// Subwoofer outputs start at 2, and the upload relies on that when it subtracts 2 for its phase
// and polarity digits. not_a_speaker() has no entry here and throws.
std::int32_t channel_index(speaker const* spkr) {
    static const std::array<std::pair<speaker const*, std::int32_t>, 7> table{{
        {basic_speaker::left(), 0},
        {basic_speaker::right(), 1},
        {basic_speaker::subwoofer(), 2},
        {basic_speaker::subwoofer1(), 2},
        {basic_speaker::subwoofer2(), 3},
        {basic_speaker::subwoofer_left(), 2},
        {basic_speaker::subwoofer_right(), 3},
    }};
    return lookup(table, spkr);
}

// One bit per output: left 1, right 2, the subwoofers 4 and 8. subwoofer() is 12 because 4 + 8
// drives both subwoofer outputs at once, and not_a_speaker() is 0, which selects no output.
std::int32_t sweep_mask(speaker const* spkr) {
    static const std::array<std::pair<speaker const*, std::int32_t>, 8> table{{
        {basic_speaker::left(), 1},
        {basic_speaker::right(), 2},
        {basic_speaker::subwoofer(), 12},
        {basic_speaker::subwoofer1(), 4},
        {basic_speaker::subwoofer2(), 8},
        {basic_speaker::subwoofer_left(), 4},
        {basic_speaker::subwoofer_right(), 8},
        {basic_speaker::not_a_speaker(), 0},
    }};
    return lookup(table, spkr);
}

}  // namespace qor::lyd_amp_and_preamp
