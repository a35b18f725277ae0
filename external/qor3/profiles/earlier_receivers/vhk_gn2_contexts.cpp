#include "profiles/earlier_receivers/vhk_gn2_contexts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "device/basic_command_generator.h"
#include "file_management/json/json_number.h"
#include "file_management/json/model_reference_json.h"
#include "file_management/json/version_json.h"
#include "profiles/earlier_receivers/vhk_gn2_commands.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"

namespace qor::gn2_priv {

namespace {

using s = basic_speaker;

const char* const default_names[] = {"Measurement A", "Measurement B", "Measurement C", "Measurement D"};

speaker_combination_capabilities combination_capabilities_of(gn2_model_type type) {
    using base = base_target_profile;
    if (gn2_types::is_soundbar(type)) {
        return {false, {120}, base::crossovers(15, 200), 80};
    }
    if (gn2_types::is_oldest(type)) {
        return {false, base::crossovers(40, 160, 10, {}), base::crossovers(15, 160), 80};
    }
    return {false, base::crossovers(40, 200, 10, {225, 250}), base::crossovers(15, 200), 80};
}

std::int32_t as_int(auto selection) { return static_cast<std::int32_t>(selection); }

// The measuring order of one profile's speakers.
std::vector<speaker const*> speakers_of(profile_settings const& p) {
    std::vector<speaker const*> list;
    if (!p.enabled) {
        return list;
    }
    list.push_back(s::left());
    if (p.centers) list.push_back(s::center());
    list.push_back(s::right());
    if (p.subwoofers) list.push_back(s::subwoofer());
    if (p.surrounds) list.push_back(s::surround_right());
    if (p.backs) {
        list.push_back(s::back_right());
        list.push_back(s::back_left());
    }
    if (p.surrounds) list.push_back(s::surround_left());
    if (p.heights_1) {
        list.push_back(s::height_1_left());
        list.push_back(s::height_1_right());
    }
    if (p.heights_2) {
        list.push_back(s::height_2_left());
        list.push_back(s::height_2_right());
    }
    return list;
}

// The left code of a height pair's mounting place (the right one is one more), 0 when not drawn.
std::int32_t height1_place(GN2Height1Selection selection, bool backs) {
    switch (selection) {
        case GN2Height1Selection::front_in_ceiling: return 20;
        case GN2Height1Selection::front_dolby: return 12;
        case GN2Height1Selection::front_on_wall: return 26;
        case GN2Height1Selection::middle_in_ceiling: return 22;
        case GN2Height1Selection::middle_dolby: return backs ? 14 : 16;
        case GN2Height1Selection::back_in_ceiling: return 24;
        case GN2Height1Selection::back_dolby: return 18;
        case GN2Height1Selection::back_on_wall: return 28;
        default: return 0;
    }
}

std::int32_t height2_place(GN2Height2Selection selection, bool backs) {
    switch (selection) {
        case GN2Height2Selection::middle_in_ceiling: return 22;
        case GN2Height2Selection::middle_dolby: return backs ? 14 : 16;
        case GN2Height2Selection::back_in_ceiling: return 24;
        case GN2Height2Selection::back_dolby: return 18;
        case GN2Height2Selection::back_on_wall: return 28;
        default: return 0;
    }
}

}  // namespace

vhk_measurement_context::vhk_measurement_context(gn2_model_type type)
    : type(type),
      other_capabilities(combination_capabilities_of(type)),
      front_capabilities(other_capabilities) {
    front_capabilities.full_range_without_sub = true;
    bool first = true;
    for (auto const* profile : profiles_of(type)) {
        profile_settings settings;
        settings.enabled = first;
        settings.name = default_names[profile_index(profile)];
        profiles.insert_or_assign(profile, std::move(settings));
        first = false;
    }
}

std::vector<speaker_profile const*> const& vhk_measurement_context::profiles_of(gn2_model_type type) {
    using p = basic_speaker_profile;
    static const std::vector<speaker_profile const*> all = {&p::profile1, &p::profile2, &p::profile3, &p::profile4};
    static const std::vector<speaker_profile const*> one = {&p::profile1};
    static const std::vector<speaker_profile const*> two = {&p::profile1, &p::profile2};
    if (gn2_types::is_soundbar(type)) return one;
    if (gn2_types::is_oldest(type)) return two;
    return all;
}

double vhk_measurement_context::effective_chirp_level_offset(gn2_model_type type, version_t const& mcu_version,
                                                             double offset) {
    if (gn2_types::is_soundbar(type)) {
        return 0.0;
    }
    if (gn2_types::is_oldest(type)) {
        return offset;
    }
    const bool honoured = mcu_version.major >= 2 || (mcu_version.major == 1 && mcu_version.minor >= 5);
    return honoured ? offset : 0.0;
}

bool vhk_measurement_context::is_dolby_height(vhk_measurement_context const& context, speaker const* spkr) {
    auto const* group = spkr->combination();
    if (group == basic_speaker_combination::heights_1()) {
        const auto h1 = context.height1_selection;
        return h1 == GN2Height1Selection::front_dolby || h1 == GN2Height1Selection::middle_dolby ||
               h1 == GN2Height1Selection::back_dolby;
    }
    if (group == basic_speaker_combination::heights_2()) {
        const auto h2 = context.height2_selection;
        return h2 == GN2Height2Selection::middle_dolby || h2 == GN2Height2Selection::back_dolby;
    }
    return false;
}

std::unique_ptr<measurement_context> vhk_measurement_context::clone() const {
    return std::make_unique<vhk_measurement_context>(*this);
}

speaker_profile const* vhk_measurement_context::get_default_source(speaker_profile const*) const {
    return &basic_speaker_profile::profile1;
}

std::vector<speaker_profile const*> vhk_measurement_context::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return profiles_of(type);
}

region_of_room vhk_measurement_context::region_of(speaker_profile const* profile, speaker const* spkr) const {
    // Only the family's four profiles have a room; any other is refused as the tables refuse it.
    (void)profile_index(profile);
    if (spkr == s::surround_left() || spkr == s::back_left()) return region_of_room::BACK_LEFT;
    if (spkr == s::surround_right() || spkr == s::back_right()) return region_of_room::BACK_RIGHT;
    if (spkr == s::height_1_left() || spkr == s::height_1_right() || spkr == s::height_2_left() ||
        spkr == s::height_2_right()) {
        return region_of_room::CEILING;
    }
    return region_of_room::FRONT;
}

double vhk_measurement_context::get_chirp_level_offset() const {
    return effective_chirp_level_offset(type, mcu_version, chirp_level_offset);
}

void vhk_measurement_context::set_chirp_level_offset(double db) {
    chirp_level_offset = effective_chirp_level_offset(type, mcu_version, db);
}

std::size_t vhk_measurement_context::get_position_count(speaker_profile const* profile) const {
    return profiles.at(profile).num_pos;
}

speaker_combination_capabilities const& vhk_measurement_context::get_combination_capabilities(
    speaker_profile const*, speaker_combination const* group) const {
    const bool front = group == basic_speaker_combination::fronts() ||
                       (group == basic_speaker_combination::centers() && gn2_types::is_soundbar(type));
    return front ? front_capabilities : other_capabilities;
}

std::int32_t vhk_measurement_context::get_biquad_count(speaker_profile const*, speaker const* spkr,
                                                       std::int32_t biquads_per_channel) const {
    return is_dolby_height(*this, spkr) ? biquads_per_channel - 2 : biquads_per_channel;
}

std::vector<speaker const*> vhk_measurement_context::get_speakers() const {
    std::vector<speaker const*> all;
    for (const auto& [profile, list] : get_all_measured_speakers()) {
        for (auto const* spkr : list) {
            if (std::find(all.begin(), all.end(), spkr) == all.end()) {
                all.push_back(spkr);
            }
        }
    }
    return all;
}

std::vector<measurement_info> vhk_measurement_context::get_measurement_plan() const {
    vhk_measurement_context normal(*this);
    normal.normalize();
    std::vector<measurement_info> plan;
    for (const auto& [profile, settings] : normal.profiles) {
        if (!settings.enabled) {
            continue;
        }
        const auto order = speakers_of(settings);
        for (auto const* position : basic_measurement_position::positions()) {
            if (position->number() < 0 || static_cast<std::uint64_t>(position->number()) > settings.num_pos) {
                continue;
            }
            for (auto const* spkr : order) {
                plan.push_back({profile, spkr, position});
            }
        }
    }
    return plan;
}

std::int32_t vhk_measurement_context::get_channel_index(speaker const* spkr, speaker_profile const* profile) const {
    return room_position_of(spkr, profile);
}

bool vhk_measurement_context::equals(measurement_context const& other) const {
    auto const* o = dynamic_cast<vhk_measurement_context const*>(&other);
    if (o == nullptr) {
        return false;
    }
    for (const auto& [profile, mine] : profiles) {
        const auto it = o->profiles.find(profile);
        if (it == o->profiles.end()) {
            return false;
        }
        const auto& theirs = it->second;
        if (mine.enabled != theirs.enabled || mine.num_pos != theirs.num_pos || mine.fronts != theirs.fronts ||
            mine.centers != theirs.centers || mine.surrounds != theirs.surrounds || mine.backs != theirs.backs ||
            mine.heights_1 != theirs.heights_1 || mine.heights_2 != theirs.heights_2 ||
            mine.subwoofers != theirs.subwoofers || mine.name != theirs.name) {
            return false;
        }
    }
    return type == o->type &&
           std::fabs(chirp_level_offset - o->chirp_level_offset) < std::numeric_limits<double>::epsilon() &&
           back_amp_selection == o->back_amp_selection && height2_amp_selection == o->height2_amp_selection &&
           height1_selection == o->height1_selection && height2_selection == o->height2_selection;
}

bool vhk_measurement_context::is_front_combination(speaker_profile const*, speaker_combination const* group) const {
    return group == basic_speaker_combination::fronts();
}


std::string vhk_measurement_context::get_profile_name(speaker_profile const* profile) const {
    return profiles.at(profile).name;
}

Speaker_ID vhk_measurement_context::speaker_id(speaker const* spkr, speaker_profile const* profile) const {
    return static_cast<Speaker_ID>(room_position_of(spkr, profile));
}

void vhk_measurement_context::normalize() {
    // Only the model's own profiles, in the order they are stored.
    auto const& own = profiles_of(type);
    dictionary<speaker_profile const*, profile_settings> kept;
    for (auto& entry : profiles) {
        if (std::find(own.begin(), own.end(), entry.first) != own.end()) {
            kept.insert(std::move(entry));
        }
    }
    profiles = std::move(kept);

    // The amplifier channels can only be reassigned on the two receivers with heights, and the
    // second height pair's channels go to zone 2 only while the back channels do not.
    if (type != 1 && type != 2) {
        back_amp_selection = GN2BackAmpSelection::not_applicable;
        height2_amp_selection = GN2Height2AmpSelection::not_applicable;
    } else {
        const std::int32_t allowed = type == 1 ? 3 : 2;
        if (as_int(back_amp_selection) < 0 || as_int(back_amp_selection) >= allowed) {
            back_amp_selection = GN2BackAmpSelection::main_back;
        }
        const bool zone_2_free = back_amp_selection != GN2BackAmpSelection::zone_2;
        if (!(height2_amp_selection == GN2Height2AmpSelection::height_2 ||
              (height2_amp_selection == GN2Height2AmpSelection::zone_2 && zone_2_free))) {
            height2_amp_selection = GN2Height2AmpSelection::height_2;
        }
    }

    // Unknown first-pair places read as off; the second pair can only sit behind the first.
    const std::int32_t h1 = as_int(height1_selection);
    if (h1 < 0 || h1 >= 11) {
        height1_selection = GN2Height1Selection::off;
    }
    const std::int32_t h2 = as_int(height2_selection);
    if (h2 < 0 || h2 >= 8 || height1_selection == GN2Height1Selection::off) {
        height2_selection = GN2Height2Selection::off;
    }
    const std::int32_t first = as_int(height1_selection);
    const std::int32_t second = as_int(height2_selection);
    if (first >= 3 && first <= 5 && second <= 2) {
        height2_selection = GN2Height2Selection::off;
    }
    if (first >= 6 && first <= 8) {
        height2_selection = GN2Height2Selection::off;
    }

    const bool no_heights =
        height1_selection == GN2Height1Selection::off || height1_selection == GN2Height1Selection::not_applicable;
    const bool no_second = height2_selection == GN2Height2Selection::off ||
                           height2_selection == GN2Height2Selection::not_applicable;
    for (auto& [profile, p] : profiles) {
        if (!p.surrounds) {
            p.backs = false;
        }
        if (no_heights) {
            p.heights_1 = false;
            p.heights_2 = false;
        } else if (no_second || !p.heights_1) {
            p.heights_2 = false;
        }
    }
}

std::vector<speaker const*> vhk_measurement_context::get_measured_speakers(speaker_profile const* profile) const {
    if (profile != nullptr) {
        return speakers_of(profiles.at(profile));
    }
    profile_settings all = profiles.at(&basic_speaker_profile::profile1);
    for (const auto& [other, p] : profiles) {
        if (other == &basic_speaker_profile::profile1 || !p.enabled) {
            continue;
        }
        all.centers = all.centers || p.centers;
        all.surrounds = all.surrounds || p.surrounds;
        all.backs = all.backs || p.backs;
        all.heights_1 = all.heights_1 || p.heights_1;
        all.heights_2 = all.heights_2 || p.heights_2;
        all.subwoofers = all.subwoofers || p.subwoofers;
    }
    return speakers_of(all);
}

dictionary<speaker_profile const*, std::vector<speaker const*>> vhk_measurement_context::get_all_measured_speakers()
    const {
    vhk_measurement_context normal(*this);
    normal.normalize();
    dictionary<speaker_profile const*, std::vector<speaker const*>> all;
    for (const auto& [profile, settings] : normal.profiles) {
        if (settings.enabled) {
            all.insert({profile, speakers_of(settings)});
        }
    }
    return all;
}

std::int32_t vhk_measurement_context::room_position_of(speaker const* spkr, speaker_profile const* profile) const {
    bool backs = false;
    if (profile != nullptr) {
        backs = profiles.at(profile).backs;
    } else {
        backs = std::any_of(profiles.begin(), profiles.end(),
                            [](const auto& entry) { return entry.second.enabled && entry.second.backs; });
    }
    if (spkr == s::center()) return 1;
    if (spkr == s::subwoofer()) return 2;
    if (spkr == s::left()) return 4;
    if (spkr == s::right()) return 5;
    if (spkr == s::surround_left()) return backs ? 6 : 8;
    if (spkr == s::surround_right()) return backs ? 7 : 9;
    if (spkr == s::back_left()) return 10;
    if (spkr == s::back_right()) return 11;
    const bool left = spkr == s::height_1_left() || spkr == s::height_2_left();
    std::int32_t place = 0;
    if (spkr == s::height_1_left() || spkr == s::height_1_right()) {
        place = height1_place(height1_selection, backs);
    } else if (spkr == s::height_2_left() || spkr == s::height_2_right()) {
        place = height2_place(height2_selection, backs);
    } else {
        return 0;
    }
    return place == 0 || left ? place : place + 1;
}

// The stored form.

namespace {

constexpr int written_version = 2;

// The library's own type error for a member that must be an object or an array.
nlohmann::json const& object_at(nlohmann::json const& j, const char* key) {
    auto const& v = j.at(key);
    if (!v.is_object()) {
        (void)v.get<nlohmann::json::object_t>();
    }
    return v;
}

nlohmann::json const& array_at(nlohmann::json const& j, const char* key) {
    auto const& v = j.at(key);
    if (!v.is_array()) {
        (void)v.get<nlohmann::json::array_t>();
    }
    return v;
}

template <class E>
E selection_at(nlohmann::json const& values, const char* key) {
    return static_cast<E>(saturating_int32(values.at(key)));
}

profile_settings settings_from_json(nlohmann::json const& v) {
    profile_settings p;
    p.enabled = v.at("enabled").get<bool>();
    p.num_pos = static_cast<unsigned long>(checked_uint64(v.at("num_pos")));
    p.centers = v.at("centers").get<bool>();
    p.surrounds = v.at("surrounds").get<bool>();
    p.backs = v.at("backs").get<bool>();
    p.heights_1 = v.at("heights_1").get<bool>();
    p.heights_2 = v.at("heights_2").get<bool>();
    p.subwoofers = v.at("subwoofers").get<bool>();
    if (auto it = v.find("name"); it != v.end()) {
        p.name = it->get<std::string>();
    }
    p.fronts = true;
    return p;
}

}  // namespace

nlohmann::json context_to_json(vhk_measurement_context const& c) {
    nlohmann::json profiles = nlohmann::json::array();
    for (const auto& [profile, p] : c.profiles) {
        nlohmann::json key;
        to_json(key, profile);
        profiles.push_back({{"key", std::move(key)},
                            {"value",
                             {{"backs", p.backs},
                              {"centers", p.centers},
                              {"enabled", p.enabled},
                              {"heights_1", p.heights_1},
                              {"heights_2", p.heights_2},
                              {"name", p.name},
                              {"num_pos", static_cast<std::uint64_t>(p.num_pos)},
                              {"subwoofers", p.subwoofers},
                              {"surrounds", p.surrounds}}}});
    }
    nlohmann::json mcu;
    to_json(mcu, c.mcu_version);
    nlohmann::json values = {
        {"backAmpSelection", static_cast<std::int32_t>(c.back_amp_selection)},
        {"chirp_level_offset", c.chirp_level_offset},
        {"height1Selection", static_cast<std::int32_t>(c.height1_selection)},
        {"height2AmpSelection", static_cast<std::int32_t>(c.height2_amp_selection)},
        {"height2Selection", static_cast<std::int32_t>(c.height2_selection)},
        {"mcu_version", std::move(mcu)},
        {"profiles", std::move(profiles)},
    };
    return {{"type", c.type}, {"values", std::move(values)}, {"version", written_version}};
}

std::unique_ptr<vhk_measurement_context> context_from_json(gn2_model_type type, nlohmann::json const& value) {
    auto context = std::make_unique<vhk_measurement_context>(type);
    if (saturating_int32(value.at("type")) != type) {
        throw std::runtime_error("Invalid vhk gn2 model type");
    }
    if (saturating_int32(value.at("version")) < written_version) {
        return context;
    }
    auto const& values = object_at(value, "values");
    version_t mcu_version;
    if (auto it = values.find("mcu_version"); it != values.end()) {
        from_json(*it, mcu_version);
    }
    const double offset = values.at("chirp_level_offset").get<double>();
    const auto back_amp = selection_at<GN2BackAmpSelection>(values, "backAmpSelection");
    const auto height2_amp = selection_at<GN2Height2AmpSelection>(values, "height2AmpSelection");
    const auto height1 = selection_at<GN2Height1Selection>(values, "height1Selection");
    const auto height2 = selection_at<GN2Height2Selection>(values, "height2Selection");

    dictionary<speaker_profile const*, profile_settings> read;
    for (auto const& element : array_at(values, "profiles")) {
        speaker_profile const* profile = nullptr;
        from_json(element.at("key"), profile);
        profile_settings settings = settings_from_json(object_at(element, "value"));
        // A profile listed twice keeps its first settings.
        read.insert({profile, std::move(settings)});
    }
    for (const auto& [profile, defaults] : context->profiles) {
        auto& settings = read.at(profile);
        if (settings.name.empty()) {
            settings.name = defaults.name;
        }
    }

    context->mcu_version = mcu_version;
    context->chirp_level_offset = offset;
    context->back_amp_selection = back_amp;
    context->height2_amp_selection = height2_amp;
    context->height1_selection = height1;
    context->height2_selection = height2;
    context->profiles = std::move(read);
    context->normalize();
    return context;
}

// The quick measurement.

quick_measurement_context_implementation::quick_measurement_context_implementation(
    gn2_model_type type, std::vector<speaker_profile const*> profiles, std::vector<speaker const*> speakers)
    : model_type(type), profile_list(std::move(profiles)), speaker_list(std::move(speakers)) {}

double quick_measurement_context_implementation::get_chirp_level_offset() const {
    return vhk_measurement_context::effective_chirp_level_offset(model_type, mcu_version, chirp_level_offset);
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sweep_command(spkr));
    return g;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(bool,
                                                                                   speaker_profile const*) const {
    auto g = std::make_unique<basic_command_generator>();
    if (gn2_types::is_oldest(model_type)) {
        append_oldest_sweep_preparation(*g);
    }
    return g;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    return stop_sweep();
}

}  // namespace qor::gn2_priv
