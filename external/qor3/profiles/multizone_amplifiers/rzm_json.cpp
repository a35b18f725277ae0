// The stored form of the multi-zone measurement context: one JSON object, version 1. Every key
// must be present: a defaulted zone index could address another zone than the one measured.

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "file_management/json/json_number.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"

namespace qor {

namespace {

using rzm_internal::audio_mode_t;
using rzm_internal::measurement_context_implementation;
using rzm_internal::user_measured_mode_t;
using rzm_internal::zone_t;

// Written on saving and compared for equality on loading, so raising it makes contexts stored with
// the old number unreadable.
constexpr std::int32_t stored_version = 1;

// A whole number in [0, last]; "invalid value" otherwise.
std::int32_t in_range(nlohmann::json const& value, std::int32_t last) {
    // Callers pass the highest enumerator as last, 3 for the zone mode and 2 for the measured
    // mode, so the cast that follows always gives a declared enumerator. A new enumerator needs
    // the limit raised too.
    const std::int32_t n = saturating_int32(value);
    if (n < 0 || n > last) {
        throw std::invalid_argument("invalid value");
    }
    return n;
}

// at() throws on a missing key and get() on a value of the wrong type, so a zone is read whole or
// not at all.
zone_t zone_from_json(nlohmann::json const& j) {
    zone_t z;
    z.bridged = j.at("bridged").get<bool>();
    z.bridged_sub = j.at("bridged_sub").get<bool>();
    z.mode = static_cast<audio_mode_t>(in_range(j.at("mode"), 3));
    z.sub = j.at("sub").get<bool>();
    z.name = j.at("name").get<std::string>();
    z.chirp_level_offset = j.at("chirp_level_offset").get<double>();
    z.zone_index = checked_uint64(j.at("zone_index"));
    return z;
}

// The keys and the numeric mode must stay in step with zone_from_json, which has no defaults to
// fall back on.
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

std::unique_ptr<measurement_context> rzm::measurement_context_from_json(nlohmann::json const& value) const {
    // Checked before the other keys are read, so a different layout is reported as a version error
    // and not as a missing key.
    if (saturating_int32(value.at("version")) != stored_version) {
        throw std::invalid_argument("invalid version");
    }
    auto c = std::make_unique<measurement_context_implementation>(z8 != 0);
    const bool stored_z8 = value.at("z8").get<bool>();
    const auto stored_zones = value.at("zones").get<std::vector<nlohmann::json>>();
    // The constructor has already filled in the model's default zones; without this the stored
    // ones would be added behind them.
    c->zones.clear();
    for (auto const& z : stored_zones) {
        c->zones.push_back(zone_from_json(z));
    }
    c->measured_zone_index = checked_uint64(value.at("measured_zone_index"));
    c->number_of_positions = checked_uint64(value.at("number_of_positions"));
    c->user_measured_mode = static_cast<user_measured_mode_t>(in_range(value.at("user_measured_mode"), 2));

    // The context was built with this model's flag, so the stored flag serves only to turn away a
    // context saved for the other variant.
    if (stored_z8 != (z8 != 0)) {
        throw std::invalid_argument("z8 variant selector did not match");
    }
    if (c->zones.size() > zone_count()) {
        throw std::invalid_argument("too many zones");
    }
    // Keeps measured_zone() from throwing later. It also rejects an empty zone list, since even
    // index 0 is not below a size of 0.
    if (c->measured_zone_index >= c->zones.size()) {
        throw std::invalid_argument("measured_zone_index is out of range");
    }
    // Ten is the largest count accepted.
    if (c->number_of_positions >= 11) {
        throw std::invalid_argument("number_of_positions was out of range");
    }
    return c;
}

// The reference cast throws std::bad_cast for a context of another family. Zones are written as
// the context holds them, so partners dropped by customize() stay absent after a reload.
nlohmann::json rzm::measurement_context_to_json(measurement_context const& context) const {
    auto const& c = dynamic_cast<measurement_context_implementation const&>(context);
    nlohmann::json zones = nlohmann::json::array();
    for (auto const& z : c.zones) {
        zones.push_back(zone_to_json(z));
    }
    // The casts to std::uint64_t give the counts one width on platforms where unsigned long
    // differs in size.
    return {{"version", stored_version},
            {"z8", c.z8},
            {"zones", std::move(zones)},
            {"measured_zone_index", static_cast<std::uint64_t>(c.measured_zone_index)},
            {"number_of_positions", static_cast<std::uint64_t>(c.number_of_positions)},
            {"user_measured_mode", static_cast<std::int32_t>(c.user_measured_mode)}};
}

}  // namespace qor
