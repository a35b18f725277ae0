// The multi-zone family's contexts: the measurement configuration, the quick measurement and the
// stored form.

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "file_management/json/json_number.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"

// The measurement configuration of one multi-zone amplifier: its zones as the device reported
// them, the zone measured, the number of positions and, for a mono zone, the outputs measured.
namespace qor::rzm_internal {

namespace {

speaker_profile const* only_profile() { return &basic_speaker_profile::profile1; }

constexpr std::int32_t left_channel = 22;
constexpr std::int32_t right_channel = 23;
constexpr std::int32_t subwoofer_channel = 2;

// Names, flags and indexes must match exactly, and only the level gets a tolerance. That tolerance
// is absolute: it forgives rounding noise, not a changed setting.
bool same_zone(zone_t const& a, zone_t const& b) {
    return a.bridged == b.bridged && a.bridged_sub == b.bridged_sub && a.mode == b.mode && a.sub == b.sub &&
           a.name == b.name && a.zone_index == b.zone_index &&
           std::fabs(a.chirp_level_offset - b.chirp_level_offset) < std::numeric_limits<double>::epsilon();
}

}  // namespace

// Each zone starts with its position in the list as its index. The device number in the command
// codes is derived from that index, so it has to be set before any query is built.
measurement_context_implementation::measurement_context_implementation(bool z8) : z8(z8), zones(z8 ? 8 : 4) {
    for (std::size_t i = 0; i < zones.size(); ++i) {
        zones[i].zone_index = i;
    }
}

// The result depends on the zone's reported mode first and on the user's choice second. A zone in
// left mode gives the left output even when user_measured_mode is right_only, because that choice
// is read only for mono. The subwoofer follows the zone's `sub` flag alone.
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

// Changes the level in this context's copy of the zone; nothing is sent to the device here.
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

// Works from the current measured zone and position count on each call, so a plan fetched earlier
// does not follow later changes. With number_of_positions at 2 and a mono zone set to left_only,
// the positions numbered 1 and 2 give one left entry each.
std::vector<measurement_info> measurement_context_implementation::get_measurement_plan() const {
    const auto speakers = speakers_of_measured_zone();
    std::vector<measurement_info> plan;
    for (auto const* position : basic_measurement_position::positions()) {
        if (static_cast<std::uint64_t>(position->number()) > number_of_positions) {
            continue;
        }
        for (auto const* spkr : speakers) {
            plan.push_back({only_profile(), spkr, position});
        }
    }
    return plan;
}

// The profile is ignored, because the family has a single one; the speaker alone decides the
// channel.
std::int32_t measurement_context_implementation::get_channel_index(speaker const* spkr,
                                                                   speaker_profile const*) const {
    if (spkr == basic_speaker::left_speaker()) return left_channel;
    if (spkr == basic_speaker::right_speaker()) return right_channel;
    if (spkr == basic_speaker::subwoofer()) return subwoofer_channel;
    return 0;
}

// Compares the choices of the user as well as the reported zones: two contexts of the same device
// differ when another zone, position count or mono output is selected.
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

// The quick measurement of the multi-zone family: each zone (bridged partners left out) is a
// speaker profile the user picks; the sweep plays on the chosen zone's outputs.
namespace qor::rzm_internal {

namespace {

using mode = basic_command::validate_mode;

}  // namespace

// Creates the zones but no profiles. Until build_zone_profiles has run, get_profiles returns an
// empty list.
quick_measurement_context_implementation::quick_measurement_context_implementation(bool z8)
    : z8(z8), zones(z8 ? 8 : 4) {
    for (std::size_t i = 0; i < zones.size(); ++i) {
        zones[i].zone_index = i;
    }
}

// Makes one profile per remaining zone, in the same order, so that entry `i` of zone_profiles
// stands for entry `i` of zones; zone_of depends on that pairing. Clearing the list destroys the
// old profiles, so pointers handed out by get_profiles before a second call are no longer valid.
bool quick_measurement_context_implementation::build_zone_profiles() {
    // The zones keep their own zone_index while their place in the list may shift. If the second
    // of four zones were dropped, list entry 1 would be the zone with index 2, and its commands
    // would still address device zone 3.
    zones = drop_bridged_partners(zones);
    zone_profiles.clear();
    for (auto const& zone : zones) {
        zone_profiles.push_back(std::make_unique<rzm_zone_prentending_to_be_a_speaker_profile>(zone.name));
    }
    return true;
}

// Finds the zone by the profile's address, not its name, so two zones with the same name stay
// distinct. A null or unknown profile falls back to the first zone; with no zones at all, at(0)
// throws std::out_of_range.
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

// Follows the profile last passed to set_up, not one given by the caller.
double quick_measurement_context_implementation::get_chirp_level_offset() const {
    return zone_of(chosen).chirp_level_offset;
}

std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const* profile) const {
    quick_zone_t const& zone = zone_of(profile);
    std::vector<speaker const*> out;
    // A bridged mono zone is swept once, as a combined speaker. Any other zone gets left and
    // right, whatever its input mode, so a stereo zone with a subwoofer yields three speakers and
    // a bridged mono one without a subwoofer yields one.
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

// Takes its zone from `chosen`, so set_up has to be called first with the profile to be measured.
// A speaker missing from the sweep table makes code_for throw std::invalid_argument; the combined
// speaker is in it and goes out as mask 1.
std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    return measure_impl(zone_number(zone_of(chosen)), code_for(spkr, sweep_channel_codes()), spkr->name());
}

// Remembers the profile while the commands are being built, not when they run, so start_sweep
// addresses this zone from here on. With `enable` false the zone is still powered on and taken
// under control; only the values of the last two commands change from "1" to "0".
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

// Addresses the zone of the given profile and leaves `chosen` alone. Mask 0 stops the tone and
// adds the two-second wait, and control is released only after that. For the zone with index 0 the
// codes are "Z1QORCRP" and then "CTRL1".
std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(
    bool, speaker_profile const* profile) const {
    const auto n = zone_number(zone_of(profile));
    auto g = measure_impl(n, 0, "none");
    g->append_command(std::make_unique<basic_command>(mode::both, "Releasing exclusive control...",
                                                      fmt::format("CTRL{}", n), "0"));
    return g;
}

}  // namespace qor::rzm_internal

// The stored form of the multi-zone measurement context: one JSON object, version 1. Every key
// must be present: a defaulted zone index could address another zone than the one measured.
namespace qor {

namespace {

using rzm_internal::audio_mode_t;
using rzm_internal::measurement_context_implementation;
using rzm_internal::user_measured_mode_t;
using rzm_internal::zone_t;

constexpr std::int32_t stored_version = 1;

// A whole number in [0, last]; "invalid value" otherwise.
std::int32_t in_range(nlohmann::json const& value, std::int32_t last) {
    const std::int32_t n = saturating_int32(value);
    if (n < 0 || n > last) {
        throw std::invalid_argument("invalid value");
    }
    return n;
}

// at() throws when a key is missing and get() throws when the type does not fit, so a damaged
// entry ends the load instead of leaving a member at its default.
zone_t zone_from_json(nlohmann::json const& j) {
    zone_t z;
    z.bridged = j.at("bridged").get<bool>();
    z.bridged_sub = j.at("bridged_sub").get<bool>();
    // The mode is stored as the enum's number, so renumbering audio_mode_t would change the
    // meaning of contexts already saved. The range check comes before the cast, so a 4 is refused
    // rather than becoming a mode without a name.
    z.mode = static_cast<audio_mode_t>(in_range(j.at("mode"), 3));
    z.sub = j.at("sub").get<bool>();
    z.name = j.at("name").get<std::string>();
    z.chirp_level_offset = j.at("chirp_level_offset").get<double>();
    z.zone_index = checked_uint64(j.at("zone_index"));
    return z;
}

// The keys must match those read by zone_from_json, which requires each of them. A key added on
// both sides makes older stored contexts unreadable unless the version is handled too.
nlohmann::json zone_to_json(zone_t const& z) {
    return {{"bridged", z.bridged},
            {"bridged_sub", z.bridged_sub},
            {"mode", static_cast<std::int32_t>(z.mode)},
            {"sub", z.sub},
            {"name", z.name},
            {"chirp_level_offset", z.chirp_level_offset},
            {"zone_index", z.zone_index}};
}

}  // namespace

// The version is checked before anything else is read, since another version may use other keys.
// The remaining checks run on the filled context; whichever one throws, the unique_ptr frees it
// and the caller receives nothing.
std::unique_ptr<measurement_context> rzm::measurement_context_from_json(nlohmann::json const& value) const {
    if (saturating_int32(value.at("version")) != stored_version) {
        throw std::invalid_argument("invalid version");
    }
    auto c = std::make_unique<measurement_context_implementation>(z8 != 0);
    const bool stored_z8 = value.at("z8").get<bool>();
    const auto stored_zones = value.at("zones").get<std::vector<nlohmann::json>>();
    // The constructor has already created four or eight default zones. Without clearing them the
    // stored zones would be appended behind them and measured_zone_index would pick a default one.
    c->zones.clear();
    for (auto const& z : stored_zones) {
        c->zones.push_back(zone_from_json(z));
    }
    c->measured_zone_index = checked_uint64(value.at("measured_zone_index"));
    c->number_of_positions = checked_uint64(value.at("number_of_positions"));
    c->user_measured_mode = static_cast<user_measured_mode_t>(in_range(value.at("user_measured_mode"), 2));

    // The stored variant must match this model, so a context saved for an eight-zone device is
    // refused by a four-zone one even if it lists four zones or fewer.
    if (stored_z8 != (z8 != 0)) {
        throw std::invalid_argument("z8 variant selector did not match");
    }
    // Fewer zones than the model has are accepted. An empty list passes here but fails the next
    // check, because no index is below a size of 0.
    if (c->zones.size() > zone_count()) {
        throw std::invalid_argument("too many zones");
    }
    if (c->measured_zone_index >= c->zones.size()) {
        throw std::invalid_argument("measured_zone_index is out of range");
    }
    // Counts from 0 to 10 pass and 11 is refused. The value is unsigned, so no lower bound is
    // needed.
    if (c->number_of_positions >= 11) {
        throw std::invalid_argument("number_of_positions was out of range");
    }
    return c;
}

// A context of another family makes the reference cast throw std::bad_cast.
nlohmann::json rzm::measurement_context_to_json(measurement_context const& context) const {
    auto const& c = dynamic_cast<measurement_context_implementation const&>(context);
    // Starts as an explicit array so that an empty zone list is stored as [] and not as null.
    nlohmann::json zones = nlohmann::json::array();
    for (auto const& z : c.zones) {
        zones.push_back(zone_to_json(z));
    }
    // The library turns the nested braces into an object because each inner list is a pair that
    // begins with a string. The user's mode is stored as its number, which ties the enum's
    // numbering to the stored form.
    return {{"version", stored_version},
            {"z8", c.z8},
            {"zones", std::move(zones)},
            {"measured_zone_index", static_cast<std::uint64_t>(c.measured_zone_index)},
            {"number_of_positions", static_cast<std::uint64_t>(c.number_of_positions)},
            {"user_measured_mode", static_cast<std::int32_t>(c.user_measured_mode)}};
}

}  // namespace qor
