// The measurement configuration of one multi-zone amplifier: its zones as the device reported
// them, the zone measured, the number of positions and, for a mono zone, the outputs measured.

#include <cmath>
#include <limits>

#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"

namespace qor::rzm_internal {

namespace {

speaker_profile const* only_profile() { return &basic_speaker_profile::profile1; }

constexpr std::int32_t left_channel = 22;
constexpr std::int32_t right_channel = 23;
constexpr std::int32_t subwoofer_channel = 2;

// Levels count as equal when they differ by less than about 2.2e-16, which absorbs the last-bit
// rounding of small values; 3.0 and 3.5 differ, and a NaN level makes a zone unequal even to
// itself. A new zone member has to be added here, or equals will overlook it.
bool same_zone(zone_t const& a, zone_t const& b) {
    return a.bridged == b.bridged && a.bridged_sub == b.bridged_sub && a.mode == b.mode && a.sub == b.sub &&
           a.name == b.name && a.zone_index == b.zone_index &&
           std::fabs(a.chirp_level_offset - b.chirp_level_offset) < std::numeric_limits<double>::epsilon();
}

}  // namespace

// Inside the initializers `z8` is the parameter, not the member, so the zone count does not depend
// on the order in which the members are declared.
measurement_context_implementation::measurement_context_implementation(bool z8) : z8(z8), zones(z8 ? 8 : 4) {
    for (std::size_t i = 0; i < zones.size(); ++i) {
        zones[i].zone_index = i;
    }
}

// user_measured_mode matters only for a mono zone: left_only drops the right output, right_only
// drops the left, and any other value keeps both. A stereo zone with a subwoofer gives left,
// right, subwoofer, and get_measurement_plan sweeps in that order.
std::vector<speaker const*> measurement_context_implementation::speakers_of_measured_zone() const {
    zone_t const& zone = measured_zone();
    const bool left = zone.mode == audio_mode_t::stereo || zone.mode == audio_mode_t::left ||
                      (zone.mode == audio_mode_t::mono && user_measured_mode != user_measured_mode_t::right_only);
    const bool right = zone.mode == audio_mode_t::stereo || zone.mode == audio_mode_t::right ||
                       (zone.mode == audio_mode_t::mono && user_measured_mode != user_measured_mode_t::left_only);
    std::vector<speaker const*> out;
    if (left) out.push_back(basic_speaker::left_speaker());
    if (right) out.push_back(basic_speaker::right_speaker());
    if (zone.sub) out.push_back(basic_speaker::subwoofer());
    return out;
}

std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    return std::make_unique<measurement_context_implementation>(*this);
}

speaker_profile const* measurement_context_implementation::get_default_source(speaker_profile const*) const {
    return only_profile();
}

std::vector<speaker_profile const*> measurement_context_implementation::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return {only_profile()};
}

region_of_room measurement_context_implementation::region_of(speaker_profile const*, speaker const*) const {
    return region_of_room::AUDIO_DEVICE;
}

double measurement_context_implementation::get_chirp_level_offset() const { return measured_zone().chirp_level_offset; }

// The level is kept in the measured zone, so after measured_zone_index changes, the getter returns
// the other zone's level.
void measurement_context_implementation::set_chirp_level_offset(double db) { measured_zone().chirp_level_offset = db; }

std::size_t measurement_context_implementation::get_position_count(speaker_profile const*) const {
    return number_of_positions;
}

speaker_combination_capabilities const& measurement_context_implementation::get_combination_capabilities(
    speaker_profile const*, speaker_combination const*) const {
    return rzm::combination_settings();
}

std::int32_t measurement_context_implementation::get_biquad_count(speaker_profile const*, speaker const*,
                                                                  std::int32_t biquads_per_channel) const {
    return biquads_per_channel;
}

std::vector<speaker const*> measurement_context_implementation::get_speakers() const {
    return speakers_of_measured_zone();
}

// Goes position by position, with the speakers in the inner loop, so the outputs of one position
// are measured before the microphone moves on. Three admitted positions with left, right and
// subwoofer give nine entries.
std::vector<measurement_info> measurement_context_implementation::get_measurement_plan() const {
    const auto speakers = speakers_of_measured_zone();
    std::vector<measurement_info> plan;
    for (auto const* position : basic_measurement_position::positions()) {
        // The comparison is unsigned, so a negative position number would turn into a huge one and
        // be skipped. Filtering by number instead of stopping early means the position list need
        // not be sorted.
        if (static_cast<std::uint64_t>(position->number()) > number_of_positions) {
            continue;
        }
        for (auto const* spkr : speakers) {
            plan.push_back({only_profile(), spkr, position});
        }
    }
    return plan;
}

std::int32_t measurement_context_implementation::get_channel_index(speaker const* spkr,
                                                                   speaker_profile const*) const {
    if (spkr == basic_speaker::left_speaker()) return left_channel;
    if (spkr == basic_speaker::right_speaker()) return right_channel;
    if (spkr == basic_speaker::subwoofer()) return subwoofer_channel;
    // A speaker without its own channel, such as the combined one, gets 0 rather than an
    // exception.
    return 0;
}

// The pointer cast yields null for another family's context, which then simply compares unequal.
// The size check has to come before the loop, since the loop indexes both lists by the same `i`.
// Zones are compared in order, so the same zones in a different sequence are not equal.
bool measurement_context_implementation::equals(measurement_context const& other) const {
    auto const* o = dynamic_cast<measurement_context_implementation const*>(&other);
    if (o == nullptr || o->zones.size() != zones.size()) {
        return false;
    }
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (!same_zone(zones[i], o->zones[i])) {
            return false;
        }
    }
    return o->z8 == z8 && o->measured_zone_index == measured_zone_index &&
           o->number_of_positions == number_of_positions && o->user_measured_mode == user_measured_mode;
}

std::string measurement_context_implementation::get_profile_name(speaker_profile const*) const {
    return "<NOTR>" + measured_zone().name;
}

}  // namespace qor::rzm_internal
