// The quick measurement of the multi-zone family: each zone (bridged partners left out) is a
// speaker profile the user picks; the sweep plays on the chosen zone's outputs.

#include <fmt/format.h>

#include "profiles/multizone_amplifiers/rzm_detail.h"

namespace qor::rzm_internal {

namespace {

using mode = basic_command::validate_mode;

}  // namespace

// Starts with every zone of the chassis, eight or four. The index is stored in the zone itself
// because dropping bridged partners later shifts positions in the vector.
quick_measurement_context_implementation::quick_measurement_context_implementation(bool z8)
    : z8(z8), zones(z8 ? 8 : 4) {
    for (std::size_t i = 0; i < zones.size(); ++i) {
        zones[i].zone_index = i;
    }
}

// Profiles and zones end up at matching positions, which zone_of relies on. If index 1 is dropped
// from four zones, profiles 0, 1 and 2 stand for indices 0, 2 and 3. A rebuild destroys the old
// profiles, so pointers taken from get_profiles before it must not be used again.
bool quick_measurement_context_implementation::build_zone_profiles() {
    zones = drop_bridged_partners(zones);
    zone_profiles.clear();
    for (auto const& zone : zones) {
        zone_profiles.push_back(std::make_unique<rzm_zone_prentending_to_be_a_speaker_profile>(zone.name));
    }
    return true;
}

// Matches by address, not by name. A null or foreign profile gives the first zone; with no zones
// at all, at() throws std::out_of_range.
quick_zone_t const& quick_measurement_context_implementation::zone_of(speaker_profile const* profile) const {
    for (std::size_t i = 0; i < zone_profiles.size(); ++i) {
        if (zone_profiles[i].get() == profile && i < zones.size()) {
            return zones[i];
        }
    }
    return zones.at(0);
}

std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    std::vector<speaker_profile const*> out;
    for (auto const& p : zone_profiles) {
        out.push_back(p.get());
    }
    return out;
}

double quick_measurement_context_implementation::get_chirp_level_offset() const {
    return zone_of(chosen).chirp_level_offset;
}

// Only a zone that is both mono and bridged is swept as one combined speaker; a mono zone that is
// not bridged still gets left and right. The subwoofer comes last in either case.
std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const* profile) const {
    quick_zone_t const& zone = zone_of(profile);
    std::vector<speaker const*> out;
    if (zone.mode == audio_mode_t::mono && zone.bridged) {
        out.push_back(basic_speaker::combined_speaker());
    } else {
        out.push_back(basic_speaker::left_speaker());
        out.push_back(basic_speaker::right_speaker());
    }
    if (zone.sub) {
        out.push_back(basic_speaker::subwoofer());
    }
    return out;
}

// Takes no profile, so the zone is the one set_up stored in chosen; set_up has to run first.
std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    return measure_impl(zone_number(zone_of(chosen)), code_for(spkr, sweep_channel_codes()), spkr->name());
}

// Remembers the profile for start_sweep and get_chirp_level_offset. Power and control are sent as
// "1" even when enable is false; only the last two commands follow the flag.
std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(
    bool enable, speaker_profile const* profile) const {
    chosen = profile;
    const auto n = zone_number(zone_of(profile));
    const char* value = enable ? "1" : "0";
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "Powering on the zone ...", fmt::format("Z{}POW", n), "1");
    g->emplace_command(mode::both, "Acquiring exclusive control...", fmt::format("CTRL{}", n), "1");
    g->emplace_command(mode::both, "Preparing for measurement...", fmt::format("Z{}QORMEN", n), value);
    g->emplace_command(mode::both, "Preparing for measurement...", fmt::format("Z{}QORPRC", n), value);
    return g;
}

// Works on the profile passed in, not on chosen. The measure command with channel 0 goes out
// before control is released.
std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(
    bool, speaker_profile const* profile) const {
    const auto n = zone_number(zone_of(profile));
    auto g = measure_impl(n, 0, "none");
    g->append_command(std::make_unique<basic_command>(mode::both, "Releasing exclusive control...",
                                                      fmt::format("CTRL{}", n), "0"));
    return g;
}

}  // namespace qor::rzm_internal
