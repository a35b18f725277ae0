/*
 * Keeps the speaker set-up of a current-family device and derives from it what a measurement and
 * an upload need: the speakers to measure, the order of positions, the channel order, the height
 * shelf and the drawn places. The per-profile values and the height selections are the shared
 * state; nearly every answer is computed from them on request. The same state can be stored as
 * JSON and restored for the same model type. The quick measurement wraps such a context, enables
 * all its profiles and adds queries for reference levels and the validity flag.
 */
#include "profiles/current_receivers/vhk_gn4_contexts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "device/base_target_profile.h"
#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "file_management/json/json_number.h"
#include "file_management/json/model_reference_json.h"
#include "profiles/current_receivers/vhk_gn4_commands.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor::gn4_priv {

namespace {

using s = basic_speaker;
using c = basic_speaker_combination;

bool two_channel(gn4_model_type t) { return t == gn4_model_type::two_channel; }

// ChannelType numbers 0 and 2 drive a speaker, 1 a subwoofer.
bool drives_speaker(std::int32_t channel_type) { return channel_type == 0 || channel_type == 2; }
bool drives_subwoofer(std::int32_t channel_type) { return channel_type == 1; }

// Gives a selection's underlying number, which room_position_of uses as an index into its code
// lists.
std::int32_t number(auto selection) { return static_cast<std::int32_t>(selection); }

// The left and right codes of a pair, chosen by its side.
std::int32_t pair_code(bool left, std::int32_t left_code) { return left ? left_code : left_code + 1; }

}  // namespace

// Starts with the first profile alone enabled; each further one needs its flag set before it is
// measured. The names are the defaults that the stored form falls back on.
vhk_gn4_measurement_context::vhk_gn4_measurement_context(gn4_model_type t) : type(t) {
    bool first = true;
    for (auto const* profile : model_profiles(type)) {
        vhk_gn4_profile_values v;
        v.enabled = first;
        v.name = default_profile_name(profile);
        values.profiles.insert_or_assign(profile, std::move(v));
        first = false;
    }
    build_capabilities();
}

// Depends on the model type only, so it runs once in the constructor, and clone gets the same
// result by constructing with the same type.
void vhk_gn4_measurement_context::build_capabilities() {
    const unsigned last = two_channel(type) ? 200 : 250;
    other_capabilities = {};
    other_capabilities.full_range_without_sub = false;
    other_capabilities.crossovers = base_target_profile::crossovers(40, last, 10, {});
    other_capabilities.full_range_crossovers = base_target_profile::crossovers(15, 200);
    other_capabilities.max_crossover = 80;
    // Copied after the common limits are set, so the fronts differ in one point only: they may run
    // full range without a subwoofer.
    front_capabilities = other_capabilities;
    front_capabilities.full_range_without_sub = true;
}

// The single source for which profiles a model has. The constructor, prune and get_profiles all
// follow it, which keeps the two-channel model at one profile everywhere.
std::vector<speaker_profile const*> vhk_gn4_measurement_context::model_profiles(gn4_model_type t) {
    using p = basic_speaker_profile;
    if (two_channel(t)) {
        return {&p::profile1};
    }
    return {&p::profile1, &p::profile2, &p::profile3, &p::profile4};
}

std::string vhk_gn4_measurement_context::default_profile_name(speaker_profile const* profile) {
    const std::uint32_t n = profile_index(profile);
    // Index 1 gives "Measurement A" and index 4 "Measurement D".
    return std::string("Measurement ") + static_cast<char>('A' + n - 1);
}

// Drops the values of profiles the model does not have, for example after a stored document
// brought in more than its own.
void vhk_gn4_measurement_context::prune() {
    const auto keep = model_profiles(type);
    dictionary<speaker_profile const*, vhk_gn4_profile_values> kept;
    for (auto const& entry : values.profiles) {
        if (std::find(keep.begin(), keep.end(), entry.first) != keep.end()) {
            kept.insert(entry);
        }
    }
    values.profiles = std::move(kept);
}

// Only the type and the values are carried over, so a member added to the class needs either a
// line here or a place in the constructor.
std::unique_ptr<measurement_context> vhk_gn4_measurement_context::clone() const {
    auto copy = std::make_unique<vhk_gn4_measurement_context>(type);
    copy->values = values;
    return copy;
}

// Every profile, the first included, gets profile 1 as its source.
speaker_profile const* vhk_gn4_measurement_context::get_default_source(speaker_profile const*) const {
    return &basic_speaker_profile::profile1;
}

// The list passed in has no effect; the model type alone decides.
std::vector<speaker_profile const*> vhk_gn4_measurement_context::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return model_profiles(type);
}

region_of_room vhk_gn4_measurement_context::region_of(speaker_profile const* profile, speaker const* spkr) const {
    profile_index(profile);
    if (spkr == s::surround_left() || spkr == s::back_left()) {
        return region_of_room::BACK_LEFT;
    }
    if (spkr == s::surround_right() || spkr == s::back_right()) {
        return region_of_room::BACK_RIGHT;
    }
    if (spkr == s::height_1_left() || spkr == s::height_1_right() || spkr == s::height_2_left() ||
        spkr == s::height_2_right()) {
        return region_of_room::CEILING;
    }
    return region_of_room::FRONT;
}

// A profile the model does not have throws from the lookup. The plan counts position 0 as well, so
// it can visit one position more than this number.
std::size_t vhk_gn4_measurement_context::get_position_count(speaker_profile const* profile) const {
    return values.profiles.at(profile).num_pos;
}

speaker_combination_capabilities const& vhk_gn4_measurement_context::get_combination_capabilities(
    speaker_profile const*, speaker_combination const* group) const {
    return group == c::fronts() ? front_capabilities : other_capabilities;
}

// Must agree with coefficient_image, which adds the shelf for the same speakers: of 15 sections 13
// are left to the equaliser, and 13 plus 2 gives the 15 the upload insists on.
std::int32_t vhk_gn4_measurement_context::get_biquad_count(speaker_profile const* profile, speaker const* spkr,
                                                           std::int32_t biquads_per_channel) const {
    // The two stages of the height shelf that the upload adds to such a speaker.
    return is_atmos_speaker(profile, spkr) ? biquads_per_channel - 2 : biquads_per_channel;
}

// Joins the speakers of all enabled profiles without duplicates, in the order of their first
// appearance.
std::vector<speaker const*> vhk_gn4_measurement_context::get_speakers() const {
    std::vector<speaker const*> all;
    for (auto const& [profile, speakers] : get_all_measured_speakers()) {
        for (auto const* spkr : speakers) {
            if (std::find(all.begin(), all.end(), spkr) == all.end()) {
                all.push_back(spkr);
            }
        }
    }
    return all;
}

dictionary<speaker_profile const*, std::vector<speaker const*>> vhk_gn4_measurement_context::get_all_measured_speakers()
    const {
    // Pruning works on a copy because this method is const and the caller's values must stay as
    // they are.
    vhk_gn4_measurement_context copy(*this);
    copy.prune();
    dictionary<speaker_profile const*, std::vector<speaker const*>> out;
    for (auto const& [profile, v] : copy.values.profiles) {
        if (v.enabled) {
            // A disabled profile gets no entry at all, rather than an empty list.
            out.insert({profile, copy.get_measured_speakers(profile)});
        }
    }
    return out;
}

// Orders the sweeps by profile, then position, then speaker, so that every speaker is measured at
// one position before the next position comes up.
std::vector<measurement_info> vhk_gn4_measurement_context::get_measurement_plan() const {
    vhk_gn4_measurement_context copy(*this);
    copy.prune();
    std::vector<measurement_info> plan;
    for (auto const& [profile, v] : copy.values.profiles) {
        if (!v.enabled) {
            continue;
        }
        const auto speakers = copy.get_measured_speakers(profile);
        for (auto const* position : basic_measurement_position::positions()) {
            // Position 0 is included: with num_pos 3 the positions 0, 1, 2 and 3 pass. The test
            // for a negative number comes first because the cast to unsigned would turn it into a
            // huge value.
            if (position->number() < 0 || static_cast<std::uint64_t>(position->number()) > v.num_pos) {
                continue;
            }
            for (auto const* spkr : speakers) {
                plan.push_back({profile, spkr, position});
            }
        }
    }
    return plan;
}

// Lists the speakers in the order they are swept. With a profile it reads that profile's values;
// with null it merges the enabled profiles, so a speaker present in one of them is listed.
std::vector<speaker const*> vhk_gn4_measurement_context::get_measured_speakers(speaker_profile const* profile) const {
    vhk_gn4_profile_values v;
    if (profile != nullptr) {
        v = values.profiles.at(profile);
    } else {
        // The merge starts from profile 1, which also supplies the fields not joined below, such
        // as the channel types.
        v = values.profiles.at(&basic_speaker_profile::profile1);
        for (auto const& [other, o] : values.profiles) {
            if (other == &basic_speaker_profile::profile1 || !o.enabled) {
                continue;
            }
            v.wides = v.wides || o.wides;
            v.centers = v.centers || o.centers;
            v.surrounds = v.surrounds || o.surrounds;
            v.backs = v.backs || o.backs;
            v.heights_1 = v.heights_1 || o.heights_1;
            v.heights_2 = v.heights_2 || o.heights_2;
            v.heights_3 = v.heights_3 || o.heights_3;
            v.ch2 = v.ch2 || o.ch2;
            // The largest count wins because subwoofers are numbered from 1 upwards: counts of 1
            // and 3 need subwoofers 1 to 3.
            v.subwoofers_count = std::max(v.subwoofers_count, o.subwoofers_count);
        }
    }
    std::vector<speaker const*> out;
    if (!v.enabled) {
        return out;
    }
    if (two_channel(type)) {
        // Speakers come before subwoofers whatever the channel number. With channel 1 a subwoofer
        // and channel 2 a speaker, channel 2 is listed first. Channel 1 needs no presence flag,
        // and a channel type outside 0 to 2 adds nothing.
        if (drives_speaker(v.ch1_type)) out.push_back(s::channel_1_speaker());
        if (v.ch2 && drives_speaker(v.ch2_type)) out.push_back(s::channel_2_speaker());
        if (drives_subwoofer(v.ch1_type)) out.push_back(s::channel_1_subwoofer());
        if (v.ch2 && drives_subwoofer(v.ch2_type)) out.push_back(s::channel_2_subwoofer());
        return out;
    }
    // Left and right are not tied to a flag, so an enabled profile on a receiver has at least
    // these two.
    out.push_back(s::left());
    if (v.centers) out.push_back(s::center());
    out.push_back(s::right());
    if (v.wides) {
        out.push_back(s::left_wide());
        out.push_back(s::right_wide());
    }
    speaker const* const subs[] = {s::subwoofer1(), s::subwoofer2(), s::subwoofer3(), s::subwoofer4()};
    for (std::int32_t i = 0; i < 4; ++i) {
        // A count of 2 adds subwoofers 1 and 2; a count above 4 adds four, and zero or less adds
        // none.
        if (v.subwoofers_count > i) out.push_back(subs[i]);
    }
    auto pair = [&out](bool present, speaker const* left, speaker const* right) {
        if (present) {
            out.push_back(left);
            out.push_back(right);
        }
    };
    pair(v.surrounds, s::surround_left(), s::surround_right());
    pair(v.backs, s::back_left(), s::back_right());
    pair(v.heights_1, s::height_1_left(), s::height_1_right());
    pair(v.heights_2, s::height_2_left(), s::height_2_right());
    pair(v.heights_3, s::height_3_left(), s::height_3_right());
    return out;
}

// Gives the channel layout of the upload, where a record is identified only by its place. The
// lists therefore hold every channel, present or not, and their length is fixed: six entries for
// the compact and two-channel types, nineteen for the others. The image slot sizes rely on these
// lengths.
std::vector<speaker const*> vhk_gn4_measurement_context::speaker_upload_order_from_type(speaker_profile const* profile,
                                                                                        bool surround_pair) const {
    if (two_channel(type)) {
        auto const& v = values.profiles.at(profile);
        // Keeps a place for each of the four channels that this model does not use, so the list
        // still has six entries.
        speaker const* const none = s::not_a_speaker();
        // A channel that drives no speaker takes the subwoofer entry here, including one whose
        // type is neither.
        return {drives_speaker(v.ch1_type) ? s::channel_1_speaker() : s::channel_1_subwoofer(),
                none,
                drives_speaker(v.ch2_type) ? s::channel_2_speaker() : s::channel_2_subwoofer(),
                none,
                none,
                none};
    }
    if (type == gn4_model_type::receiver_compact) {
        // The fourth and fifth channels are shared by surrounds and heights. The surrounds go in
        // right before left, the heights left before right.
        if (surround_pair) {
            return {s::left(), s::center(), s::right(), s::surround_right(), s::surround_left(), s::subwoofer1()};
        }
        return {s::left(), s::center(), s::right(), s::height_1_left(), s::height_1_right(), s::subwoofer1()};
    }
    return {s::left(),           s::center(),         s::right(),          s::right_wide(),     s::surround_right(),
            s::back_right(),     s::back_left(),      s::surround_left(),  s::left_wide(),      s::height_1_left(),
            s::height_1_right(), s::height_2_right(), s::height_3_right(), s::height_3_left(),  s::height_2_left(),
            s::subwoofer1(),     s::subwoofer2(),     s::subwoofer3(),     s::subwoofer4()};
}

// Decides which speakers get the height shelf: those whose layer is set to one of the "dolby"
// selections. The set-up is common to all profiles, so the profile plays no part.
bool vhk_gn4_measurement_context::is_atmos_speaker(speaker_profile const*, speaker const* spkr) const {
    if (spkr == nullptr) {
        return false;
    }
    auto const* group = spkr->combination();
    if (group == c::heights_1()) {
        // The first layer has two possible sources, the general selection and the "pesk" one, and
        // either is enough.
        const auto h1 = values.sound3d_height1_selection;
        return h1 == Sound3DHeight1Selection::front_dolby || h1 == Sound3DHeight1Selection::middle_dolby ||
               h1 == Sound3DHeight1Selection::back_dolby ||
               values.sound3d_height_selection_1h_pesk == Sound3DHeightSelection_1H_PESK::front_dolby;
    }
    if (group == c::heights_2()) {
        const auto h2 = values.sound3d_height2_selection;
        return h2 == Sound3DHeight2Selection::middle_dolby || h2 == Sound3DHeight2Selection::back_dolby;
    }
    if (group == c::heights_3()) {
        return values.sound3d_height3_selection == Sound3DHeight3Selection::back_dolby;
    }
    return false;
}

// On the compact model heights and surrounds exclude each other: "surround" disables the heights,
// "front_bi_amp" disables both, and any other selection disables the surrounds. Elsewhere a height
// layer is disabled only by its own "off", and a group not named here never is.
bool vhk_gn4_measurement_context::is_speaker_disabled_by_matrixing(speaker_profile const*,
                                                                   speaker_combination const* group) const {
    const bool compact = type == gn4_model_type::receiver_compact;
    const auto pesk = values.sound3d_height_selection_1h_pesk;
    if (group == c::heights_1()) {
        if (compact) {
            // The surround pair drives the surrounds or bi-amps the fronts.
            return pesk == Sound3DHeightSelection_1H_PESK::surround ||
                   pesk == Sound3DHeightSelection_1H_PESK::front_bi_amp;
        }
        return values.sound3d_height1_selection == Sound3DHeight1Selection::off;
    }
    if (group == c::heights_2()) {
        return values.sound3d_height2_selection == Sound3DHeight2Selection::off;
    }
    if (group == c::heights_3()) {
        return values.sound3d_height3_selection == Sound3DHeight3Selection::off;
    }
    if (group == c::surrounds() && compact) {
        return pesk != Sound3DHeightSelection_1H_PESK::surround;
    }
    return false;
}

// Without a profile the question is put to the whole device, and backs stored in a disabled
// profile do not count.
bool vhk_gn4_measurement_context::backs_present(speaker_profile const* profile) const {
    if (profile != nullptr) {
        return values.profiles.at(profile).backs;
    }
    return std::any_of(values.profiles.begin(), values.profiles.end(),
                       [](auto const& entry) { return entry.second.enabled && entry.second.backs; });
}

// Maps a speaker to the number of its place in the room, which serves as channel index and as
// Speaker_ID. Most places are fixed; the surrounds move with the presence of backs, and the
// heights follow the mounting selected for their layer. A result of 0 means the speaker has no
// drawn place.
std::int32_t vhk_gn4_measurement_context::room_position_of(speaker const* spkr, speaker_profile const* profile) const {
    const bool backs = backs_present(profile);
    if (spkr == s::center()) return 1;
    if (spkr == s::subwoofer1() || spkr == s::channel_1_subwoofer()) return 2;
    if (spkr == s::subwoofer2() || spkr == s::channel_2_subwoofer()) return 3;
    if (spkr == s::left() || spkr == s::channel_1_speaker()) return 4;
    if (spkr == s::right() || spkr == s::channel_2_speaker()) return 5;
    // With backs present the surrounds take 6 and 7; without them they take 8 and 9.
    if (spkr == s::surround_left()) return backs ? 6 : 8;
    if (spkr == s::surround_right()) return backs ? 7 : 9;
    if (spkr == s::back_left()) return 10;
    if (spkr == s::back_right()) return 11;
    if (spkr == s::left_wide()) return 30;
    if (spkr == s::right_wide()) return 31;
    if (spkr == s::subwoofer3()) return 32;
    if (spkr == s::subwoofer4()) return 33;

    // The left codes of the mounting places; the right code is one more. 0: not drawn.
    const std::int32_t middle_dolby = backs ? 14 : 16;
    // Uses the selection's number as an index into the codes. A number outside the list, as an
    // unrecognised selection may have, gives 0 instead of reading past the end.
    auto by_selection = [](std::int32_t selection, std::initializer_list<std::int32_t> codes) {
        if (selection < 0 || static_cast<std::size_t>(selection) >= codes.size()) {
            return 0;
        }
        return *(codes.begin() + selection);
    };
    std::int32_t left_code = 0;
    bool left = true;
    if (spkr == s::height_1_left() || spkr == s::height_1_right()) {
        left = spkr == s::height_1_left();
        if (type == gn4_model_type::receiver_compact) {
            // The lists follow the numeric order of their enumerations, so reordering an
            // enumeration would silently move speakers. The two zeros are selections of the
            // compact model in which this pair has no height place.
            left_code = by_selection(number(values.sound3d_height_selection_1h_pesk), {0, 0, 20, 12, 26, 22, 24, 28});
        } else {
            // One mounting place has one code in every layer: 22 is entry 3 here and entry 0 for
            // the second layer.
            left_code = by_selection(number(values.sound3d_height1_selection),
                                     {20, 12, 26, 22, middle_dolby, 24, 18, 28});
        }
    } else if (spkr == s::height_2_left() || spkr == s::height_2_right()) {
        left = spkr == s::height_2_left();
        left_code = by_selection(number(values.sound3d_height2_selection), {22, middle_dolby, 24, 18, 28});
    } else if (spkr == s::height_3_left() || spkr == s::height_3_right()) {
        left = spkr == s::height_3_left();
        left_code = by_selection(number(values.sound3d_height3_selection), {24, 18, 28});
    } else {
        return 0;
    }
    // The zero is tested before the side is applied, otherwise an undrawn right speaker would get
    // code 1, the centre's. Selection 4 of the first layer without backs gives 16 on the left and
    // 17 on the right.
    return left_code == 0 ? 0 : pair_code(left, left_code);
}

std::int32_t vhk_gn4_measurement_context::get_channel_index(speaker const* spkr, speaker_profile const* profile) const {
    return room_position_of(spkr, profile);
}

Speaker_ID vhk_gn4_measurement_context::speaker_id(speaker const* spkr, speaker_profile const* profile) const {
    return static_cast<Speaker_ID>(room_position_of(spkr, profile));
}

// Compares the set-up, not derived data: the capabilities are left out because they follow from
// the type. A context of another class is unequal, as is one that lacks a profile held here.
bool vhk_gn4_measurement_context::equals(measurement_context const& other) const {
    auto const* o = dynamic_cast<vhk_gn4_measurement_context const*>(&other);
    if (o == nullptr) {
        return false;
    }
    for (auto const& [profile, a] : values.profiles) {
        auto const it = o->values.profiles.find(profile);
        if (it == o->values.profiles.end()) {
            return false;
        }
        auto const& b = it->second;
        // A new field in the profile values has to be added to this list by hand, or contexts that
        // differ only there compare as equal.
        if (a.enabled != b.enabled || !(a.front_left_distance == b.front_left_distance) || a.num_pos != b.num_pos ||
            a.fronts != b.fronts || a.wides != b.wides || a.centers != b.centers || a.surrounds != b.surrounds ||
            a.backs != b.backs || a.heights_1 != b.heights_1 || a.heights_2 != b.heights_2 ||
            a.heights_3 != b.heights_3 || a.subwoofers_count != b.subwoofers_count || a.ch2 != b.ch2 ||
            a.ch1_type != b.ch1_type || a.ch2_type != b.ch2_type || a.name != b.name) {
            return false;
        }
    }
    auto const& v = values;
    auto const& w = o->values;
    // The level offset alone is compared with a tolerance; the distances above must match exactly.
    return type == o->type &&
           std::fabs(v.chirp_level_offset - w.chirp_level_offset) < std::numeric_limits<double>::epsilon() &&
           v.units == w.units && v.front_amp_selection_vard == w.front_amp_selection_vard &&
           v.surround_amp_selection_vard == w.surround_amp_selection_vard &&
           v.back_amp_selection_vard == w.back_amp_selection_vard &&
           v.front_amp_selection_quell == w.front_amp_selection_quell &&
           v.surround_amp_selection_quell == w.surround_amp_selection_quell &&
           v.back_amp_selection_quell == w.back_amp_selection_quell &&
           v.height1_amp_selection_quell == w.height1_amp_selection_quell &&
           v.height2_amp_selection_quell == w.height2_amp_selection_quell &&
           v.sound3d_height_selection_1h == w.sound3d_height_selection_1h &&
           v.sound3d_height_selection_1h_pesk == w.sound3d_height_selection_1h_pesk &&
           v.sound3d_height1_selection == w.sound3d_height1_selection &&
           v.sound3d_height2_selection == w.sound3d_height2_selection &&
           v.sound3d_height3_selection == w.sound3d_height3_selection;
}

bool vhk_gn4_measurement_context::is_front_combination(speaker_profile const*, speaker_combination const* group) const {
    return group == c::fronts();
}

std::string vhk_gn4_measurement_context::get_profile_name(speaker_profile const* profile) const {
    return values.profiles.at(profile).name;
}

// Names the speaker to which the stored distance belongs, with its unit: the left front on
// receivers, channel 1 on the two-channel model.
measurement_context::distance_norm vhk_gn4_measurement_context::get_distance_norm(
    speaker_profile const* profile) const {
    auto const& v = values.profiles.at(profile);
    speaker const* reference = s::left();
    if (two_channel(type)) {
        // Channel 1 counts as a speaker unless its type says subwoofer.
        reference = drives_subwoofer(v.ch1_type) ? s::channel_1_subwoofer() : s::channel_1_speaker();
    }
    return {reference, values.units, v.front_left_distance};
}

// The stored form of the current family's measurement context inside the correction document:
// {"type", "values", "version" 1}. A selection is written only while it holds a named value, by
// its display text, and read back by exact comparison with those texts.

namespace {

// Written into every stored context. The reader only asks for a version above zero, so raising
// this number alone does not make it refuse anything.
constexpr int stored_version = 1;

using json = nlohmann::json;

// A value without a display text leaves its key out, and read_selection turns the absent key back
// into unknown, so such a value survives a round trip as unknown.
template <class E>
void write_selection(json& out, const char* key, E value) {
    const auto text = selection_text(value);
    if (!text.empty()) {
        out[key] = std::string(text);
    }
}

// Absent, or a text that matches no display text exactly: unknown.
template <class E>
void read_selection(const json& in, const char* key, E& value) {
    auto const it = in.find(key);
    // The value is overwritten even when the key is absent. A value that is present but not a
    // string throws the library's type error.
    value = it == in.end() ? E::unknown : selection_from_text<E>(it->template get<std::string>());
}

// The one table that ties each key to its field. Reading and writing both run through it, so the
// two directions cannot drift apart; the deduced parameter accepts const values for writing and
// mutable ones for reading. The keys are part of the stored format.
template <class F>
void for_each_selection(F&& f, auto& v) {
    f("frontAmpSelection_vard", v.front_amp_selection_vard);
    f("surroundAmpSelection_vard", v.surround_amp_selection_vard);
    f("backAmpSelection_vard", v.back_amp_selection_vard);
    f("frontAmpSelection_quell", v.front_amp_selection_quell);
    f("surroundAmpSelection_quell", v.surround_amp_selection_quell);
    f("backAmpSelection_quell", v.back_amp_selection_quell);
    f("height1AmpSelection_quell", v.height1_amp_selection_quell);
    f("height2AmpSelection_quell", v.height2_amp_selection_quell);
    f("sound3DHeightSelection_1H", v.sound3d_height_selection_1h);
    f("sound3DHeightSelection_1H_pesk", v.sound3d_height_selection_1h_pesk);
    f("sound3DHeight1Selection", v.sound3d_height1_selection);
    f("sound3DHeight2Selection", v.sound3d_height2_selection);
    f("sound3DHeight3Selection", v.sound3d_height3_selection);
}

// An optional whole number read as an int, `fallback` when absent; never an undefined conversion.
std::int32_t int_or(const json& in, const char* key, std::int32_t fallback) {
    auto const it = in.find(key);
    return it == in.end() ? fallback : saturating_int32(*it);
}

// Leaves out `fronts`, which profile_from_json sets to true by itself.
json profile_to_json(const vhk_gn4_profile_values& p) {
    json out = json::object();
    out["enabled"] = p.enabled;
    out["front_left_distance"] = p.front_left_distance;
    out["num_pos"] = p.num_pos;
    out["wides"] = p.wides;
    out["centers"] = p.centers;
    out["surrounds"] = p.surrounds;
    out["backs"] = p.backs;
    out["heights_1"] = p.heights_1;
    out["heights_2"] = p.heights_2;
    out["heights_3"] = p.heights_3;
    out["subwoofers_count"] = p.subwoofers_count;
    out["ch2"] = p.ch2;
    out["ch1_type"] = p.ch1_type;
    out["ch2_type"] = p.ch2_type;
    out["name"] = p.name;
    return out;
}

// Fields read with at() are required and throw when missing. Those with a fallback may be absent
// from a document.
vhk_gn4_profile_values profile_from_json(const json& in) {
    vhk_gn4_profile_values p;
    p.enabled = in.at("enabled").get<bool>();
    p.num_pos = checked_uint64(in.at("num_pos"));
    p.wides = in.at("wides").get<bool>();
    p.centers = in.at("centers").get<bool>();
    p.surrounds = in.at("surrounds").get<bool>();
    p.backs = in.at("backs").get<bool>();
    p.heights_1 = in.at("heights_1").get<bool>();
    p.heights_2 = in.at("heights_2").get<bool>();
    p.heights_3 = in.at("heights_3").get<bool>();
    p.subwoofers_count = saturating_int32(in.at("subwoofers_count"));
    p.name = in.value("name", std::string());
    p.front_left_distance = in.value("front_left_distance", 0.0);
    p.ch2 = in.value("ch2", false);
    // The fallback 3 is neither a speaker nor a subwoofer to the channel type tests, so a channel
    // without a stored type is not measured.
    p.ch1_type = int_or(in, "ch1_type", 3);
    p.ch2_type = int_or(in, "ch2_type", 3);
    p.fronts = true;
    return p;
}

}  // namespace

// Starts from the defaults of the model, then replaces them with the stored values once these have
// been read completely. It throws when the document belongs to another model type or lacks a
// required field.
vhk_gn4_measurement_context::vhk_gn4_measurement_context(gn4_model_type t, const json& stored)
    : vhk_gn4_measurement_context(t) {
    if (saturating_int32(stored.at("type")) != static_cast<std::int32_t>(t)) {
        throw std::runtime_error("Invalid vhk gn4 model type");
    }
    // With a version of zero or less the values are not looked at and the context keeps its
    // defaults. The type was checked before, so a wrong model is refused even then.
    if (saturating_int32(stored.at("version")) <= 0) {
        return;
    }
    const json& in = stored.at("values");
    vhk_gn4_measurement_context_all_values read;
    read.chirp_level_offset = in.at("chirp_level_offset").get<double>();
    const json& profiles = in.at("profiles");
    for_each_selection([&in](const char* key, auto& value) { read_selection(in, key, value); }, read);
    // A document without units gets the distance unit numbered 1.
    read.units = static_cast<distance_units>(int_or(in, "units", 1));
    for (const json& element : profiles) {
        speaker_profile const* profile = nullptr;
        from_json(element.at("key"), profile);
        // A "value" that is not an object fails in its first member lookup with the library's
        // type error.
        read.profiles.insert({profile, profile_from_json(element.at("value"))});
    }
    // Runs over the default profiles, so each profile of the model must be in the document; a
    // missing one throws from at(). An empty or absent name is replaced by the default, such as
    // "Measurement B" for the second profile.
    for (auto& [profile, defaults] : values.profiles) {
        auto& p = read.profiles.at(profile);
        if (p.name.empty()) {
            p.name = defaults.name;
        }
    }
    // Has to follow the loop above, which still takes the default names from the old values.
    values = std::move(read);
    // Profiles in the document that this model does not have are dropped here.
    prune();
}

// Writes what the stored constructor reads. The profiles go out as an array of key and value pairs
// because their keys are profile references, not plain strings.
json vhk_gn4_measurement_context::to_json() const {
    json v = json::object();
    v["chirp_level_offset"] = values.chirp_level_offset;
    v["units"] = static_cast<std::int32_t>(values.units);
    for_each_selection([&v](const char* key, auto const& value) { write_selection(v, key, value); }, values);
    json profiles = json::array();
    for (auto const& [profile, p] : values.profiles) {
        json key;
        // Qualified because the member function of the same name would otherwise hide the free
        // one.
        qor::to_json(key, profile);
        profiles.push_back(json{{"key", std::move(key)}, {"value", profile_to_json(p)}});
    }
    v["profiles"] = std::move(profiles);
    return json{{"type", static_cast<std::int32_t>(type)}, {"values", std::move(v)}, {"version", stored_version}};
}

// The quick measurement.

namespace {
using mode = basic_command::validate_mode;
}  // namespace

// Creates a level entry for each profile up front, since build_queries looks them up with at() and
// would throw without them.
vhk_gn4_quick_measurement_context::vhk_gn4_quick_measurement_context(gn4_model_type type) : context(type) {
    for (auto const* profile : get_profiles()) {
        reference_levels[profile] = 0.0;
    }
    for (auto& [profile, values] : context.values.profiles) {
        // The wrapped context enables only the first profile by default, and a disabled one would
        // report no speakers.
        values.enabled = true;
    }
}

// Appends to the wrapped context's own queries one level query per profile, "LCSP10" to "LCSP40"
// on a four-profile model, and finally the validity query. The answers belong in reference_levels
// and qor_valid.
std::vector<std::shared_ptr<command>> vhk_gn4_quick_measurement_context::build_queries() {
    auto list = context.build_queries();
    for (auto const* profile : get_profiles()) {
        list.push_back(std::make_shared<command_parser>(command_parser::selection_parser(reference_levels.at(profile)),
                                                        mode::both, "reference level check",
                                                        fmt::format("LCSP{}0", profile_index(profile))));
    }
    list.push_back(std::make_shared<command_parser>(command_parser::selection_parser(qor_valid), mode::both,
                                                    "QOR valid check", "Z1QORVAL"));
    return list;
}

std::vector<speaker_profile const*> vhk_gn4_quick_measurement_context::get_profiles() const {
    using p = basic_speaker_profile;
    // Repeats the choice made by model_profiles; the two must list the same profiles, or the
    // levels and the wrapped values no longer match.
    if (context.type == gn4_model_type::two_channel) {
        return {&p::profile1};
    }
    return {&p::profile1, &p::profile2, &p::profile3, &p::profile4};
}

std::vector<speaker const*> vhk_gn4_quick_measurement_context::get_measured_speakers(
    speaker_profile const* profile) const {
    return context.get_measured_speakers(profile);
}

std::unique_ptr<command_generator> vhk_gn4_quick_measurement_context::start_sweep(speaker const* spkr) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sweep_command(spkr));
    return g;
}

// Sends one value to both switches: for profile 2 it is "2" when enabling and "0" when disabling.
// The equaliser and the processing thus change together.
std::unique_ptr<command_generator> vhk_gn4_quick_measurement_context::set_up(bool enable,
                                                                             speaker_profile const* profile) const {
    // Looked up even when disabling, though only enabling uses the number.
    const std::uint32_t n = profile_index(profile);
    const std::string value = fmt::format("{}", enable ? n : 0U);
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::getter_only, "Enable/Disable EQ", "Z1QORMEN", value);
    g->emplace_command(mode::getter_only, "Enable/Disable Processing", "Z1QORPRC", value);
    return g;
}

// Only ends the sweep, whatever the arguments. The switches made by set_up stay as they are until
// set_up is used again.
std::unique_ptr<command_generator> vhk_gn4_quick_measurement_context::tear_down(bool, speaker_profile const*) const {
    return stop_sweep();
}

}  // namespace qor::gn4_priv
