/*
 * Holds the fixed objects of the speaker model, each existing once, so that the rest of the
 * program can pass pointers to them and compare by address. Profiles, positions and sampling rates
 * are static members, while groups and speakers are function-local statics built by the first call
 * of their accessor, a speaker's accessor building its group on the way. The lookup functions go
 * the other way, from a name to the one object that bears it, and throw when no candidate matches.
 * Groups and speakers share one search over tables of accessors, which also accept a few
 * alternative spellings.
 */
#include "foundation/speaker_model.h"

#include <cstddef>

namespace qor {

// Profiles, positions and rates are constant-initialised, so that static initialisers anywhere in
// the program may already take their addresses and read them.

constinit const basic_speaker_profile basic_speaker_profile::profile1{"Profile 1"};
constinit const basic_speaker_profile basic_speaker_profile::profile2{"Profile 2"};
constinit const basic_speaker_profile basic_speaker_profile::profile3{"Profile 3"};
constinit const basic_speaker_profile basic_speaker_profile::profile4{"Profile 4"};

// The number and the digits in the name agree, 1 to 20. A further position must also be entered in
// positions() below, because lookup searches that list and not these definitions.
constinit const basic_measurement_position basic_measurement_position::position1{1, "Position 1"};
constinit const basic_measurement_position basic_measurement_position::position2{2, "Position 2"};
constinit const basic_measurement_position basic_measurement_position::position3{3, "Position 3"};
constinit const basic_measurement_position basic_measurement_position::position4{4, "Position 4"};
constinit const basic_measurement_position basic_measurement_position::position5{5, "Position 5"};
constinit const basic_measurement_position basic_measurement_position::position6{6, "Position 6"};
constinit const basic_measurement_position basic_measurement_position::position7{7, "Position 7"};
constinit const basic_measurement_position basic_measurement_position::position8{8, "Position 8"};
constinit const basic_measurement_position basic_measurement_position::position9{9, "Position 9"};
constinit const basic_measurement_position basic_measurement_position::position10{10, "Position 10"};
constinit const basic_measurement_position basic_measurement_position::position11{11, "Position 11"};
constinit const basic_measurement_position basic_measurement_position::position12{12, "Position 12"};
constinit const basic_measurement_position basic_measurement_position::position13{13, "Position 13"};
constinit const basic_measurement_position basic_measurement_position::position14{14, "Position 14"};
constinit const basic_measurement_position basic_measurement_position::position15{15, "Position 15"};
constinit const basic_measurement_position basic_measurement_position::position16{16, "Position 16"};
constinit const basic_measurement_position basic_measurement_position::position17{17, "Position 17"};
constinit const basic_measurement_position basic_measurement_position::position18{18, "Position 18"};
constinit const basic_measurement_position basic_measurement_position::position19{19, "Position 19"};
constinit const basic_measurement_position basic_measurement_position::position20{20, "Position 20"};

// The list is a function-local static, built on the first call, so it is complete even when a
// static initialiser of another source file asks for it. The order is that of the position
// numbers, and callers share the one vector by reference.
const std::vector<measurement_position const*>& basic_measurement_position::positions() {
    static const std::vector<measurement_position const*> ordered{
        &position1,  &position2,  &position3,  &position4,  &position5,  &position6,  &position7,
        &position8,  &position9,  &position10, &position11, &position12, &position13, &position14,
        &position15, &position16, &position17, &position18, &position19, &position20};
    return ordered;
}

// A copy of the list with the same addresses in the same order. Unlike the positions themselves it
// is initialised dynamically, so an initialiser in another source file may run before it is
// filled; such code has to call positions() instead.
const std::vector<measurement_position const*> basic_measurement_position::all_positions =
    basic_measurement_position::positions();

// The text is in kHz and the number in Hz, so "44.1 kHz" goes with 44100.0; the two are written
// separately and must be kept in step.
constinit const basic_sampling_frequency basic_sampling_frequency::f32000{"32 kHz", 32000.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f44100{"44.1 kHz", 44100.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f48000{"48 kHz", 48000.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f64000{"64 kHz", 64000.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f88200{"88.2 kHz", 88200.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f96000{"96 kHz", 96000.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f128000{"128 kHz", 128000.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f176400{"176.4 kHz", 176400.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f192000{"192 kHz", 192000.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f46875{"46.875 kHz", 46875.0};
constinit const basic_sampling_frequency basic_sampling_frequency::f3000{"3 kHz", 3000.0};

// The whole name is compared, with case and blanks: "Profile 1" gives &profile1, while "profile 1"
// throws. The result is never null, so callers need no null test but must expect the exception.
speaker_profile const* basic_speaker_profile::lookup(std::string_view name) {
    for (const auto* p : {&profile1, &profile2, &profile3, &profile4}) {
        if (p->name() == name) {
            return p;
        }
    }
    throw lookup_error("Invalid name lookup in basic_speaker_profile::lookup", name);
}

// Searches positions() rather than all_positions, so it also works during static initialisation.
// Since whole names are compared, "Position 1" cannot stop at "Position 10".
measurement_position const* basic_measurement_position::lookup(std::string_view name) {
    for (const auto* p : positions()) {
        if (p->name() == name) {
            return p;
        }
    }
    throw lookup_error("Invalid name lookup in basic_measurement_position::lookup", name);
}

// ---- speaker groups -------------------------------------------------------------------------

#define QOR_GROUP(accessor, text, is_sub)                                  \
    speaker_combination const* basic_speaker_combination::accessor() {    \
        static const basic_speaker_combination instance{text, is_sub};    \
        return &instance;                                                  \
    }

// Each line defines one accessor whose object is built on the first call, safely even if several
// threads make that call, and keeps its address from then on. The last argument is more than a
// label: the short basic_speaker constructor takes the frequency range and configuration from it.
// A new group also needs an entry in the table of lookup below to be found by name.
QOR_GROUP(fronts, "Fronts", false)
QOR_GROUP(wides, "Wides", false)
QOR_GROUP(centers, "Centers", false)
QOR_GROUP(surrounds, "Surrounds", false)
QOR_GROUP(backs, "Backs", false)
QOR_GROUP(heights_1, "Heights 1", false)
QOR_GROUP(heights_2, "Heights 2", false)
QOR_GROUP(heights_3, "Heights 3", false)
QOR_GROUP(tallows, "Tallow(s) 55K", true)
QOR_GROUP(subwoofers, "Subwoofers", true)
QOR_GROUP(subwoofer1, "Subwoofer 1", true)
QOR_GROUP(subwoofer2, "Subwoofer 2", true)
QOR_GROUP(subwoofer3, "Subwoofer 3", true)
QOR_GROUP(subwoofer4, "Subwoofer 4", true)
QOR_GROUP(channel_1_speaker, "Channel 1 (Speaker)", false)
QOR_GROUP(channel_2_speaker, "Channel 2 (Speaker)", false)
QOR_GROUP(channel_1_subwoofer, "Channel 1 (Sub)", true)
QOR_GROUP(channel_2_subwoofer, "Channel 2 (Sub)", true)
QOR_GROUP(not_a_speaker_combination, "none", false)

#undef QOR_GROUP

namespace {

// One lookup candidate: the accessor, and the text accepted for it when that is not the
// singleton's own name (an alias that older files may hold).
template <class T>
struct candidate {
    // A function pointer instead of an object's address lets the tables be constexpr although the
    // objects are built only at run time.
    T const* (*get)();
    // Empty means that the object's own name is accepted. A candidate with an alias accepts the
    // alias alone, so an object known by two texts needs two entries.
    std::string_view alias{};
};

// The accessor runs before the comparison, so every candidate exists once it has been compared.
template <class T, std::size_t N>
T const* find_candidate(const candidate<T> (&candidates)[N], std::string_view name) {
    // The first match wins, so if two candidates accepted the same text the later one could not be
    // reached. The search stops there, and candidates after the match are not built by this call.
    for (const auto& c : candidates) {
        T const* object = c.get();
        const std::string_view accepted = c.alias.empty() ? object->name() : c.alias;
        if (accepted == name) {
            return object;
        }
    }
    // Null only reports the miss to the two lookup functions, which turn it into an exception with
    // their own message.
    return nullptr;
}

}  // namespace

// Finds a group by its exact name. The placeholder group "none" is not among the candidates, so
// asking for it throws like any unknown name.
speaker_combination const* basic_speaker_combination::lookup(std::string_view name) {
    using B = basic_speaker_combination;
    // subwoofer1 stands here twice: once for its own name and once for the spelling with a
    // trailing blank. Both texts lead to the same object, so pointer comparison still holds
    // whichever one was read.
    static constexpr candidate<speaker_combination> candidates[] = {
        {&B::fronts},
        {&B::channel_1_speaker},
        {&B::channel_2_speaker},
        {&B::channel_1_subwoofer},
        {&B::channel_2_subwoofer},
        {&B::wides},
        {&B::centers},
        {&B::surrounds},
        {&B::backs},
        {&B::heights_1},
        {&B::heights_2},
        {&B::heights_3},
        {&B::subwoofers},
        {&B::subwoofer1},
        {&B::subwoofer1, "Subwoofer 1 "},
        {&B::subwoofer2},
        {&B::subwoofer3},
        {&B::subwoofer4},
        {&B::tallows},
    };
    if (auto* found = find_candidate(candidates, name)) {
        return found;
    }
    throw lookup_error("Invalid name lookup in basic_speaker_combination::lookup", name);
}

// ---- speakers -------------------------------------------------------------------------------

namespace {

// Lower and upper limit in Hz, used by the short constructor for groups that are subwoofers; the
// next pair serves the other groups.
constexpr std::pair<double, double> sub_range{30.0, 120.0};
constexpr std::pair<double, double> speaker_range{300.0, 3000.0};

}  // namespace

// Derives the range and configuration from the group: "Subwoofer" in subwoofers gets 30 to 120 Hz
// and configuration 0, "Center" in centers gets 300 to 3000 Hz and 1. Only the group's address is
// kept, so the group must outlive the speaker.
basic_speaker::basic_speaker(std::string name, speaker_combination const& group)
    : name_(std::move(name)),
      group_(&group),
      range_(group.isSub() ? sub_range : speaker_range),
      configuration_(group.isSub() ? 0 : 1) {}

// Takes the range and configuration as given and does not ask the group's isSub(). "Left Woofer"
// thus belongs to subwoofers but has 200 to 400 Hz and configuration 2. The group's address is
// kept here too.
basic_speaker::basic_speaker(std::string name, speaker_combination const& group, double low_hz,
                             double high_hz, std::int32_t configuration)
    : name_(std::move(name)), group_(&group), range_(low_hz, high_hz), configuration_(configuration) {}

// The placeholder is a real object named "None", not a null pointer, so code that tests for a
// missing speaker has to compare with this address.
speaker const* speaker::none() { return basic_speaker::not_a_speaker(); }

// The group is obtained first, so it is built before (and destroyed after) its speakers.
#define QOR_SPEAKER(accessor, text, group)                                         \
    speaker const* basic_speaker::accessor() {                                     \
        static const basic_speaker instance{text, *basic_speaker_combination::group()}; \
        return &instance;                                                          \
    }
// The same accessor for speakers whose range and configuration do not follow from their group; the
// values go to the longer constructor unchanged.
#define QOR_SPEAKER_EXPLICIT(accessor, text, group, low, high, configuration)      \
    speaker const* basic_speaker::accessor() {                                     \
        static const basic_speaker instance{text, *basic_speaker_combination::group(), low, high, \
                                            configuration};                        \
        return &instance;                                                          \
    }

// The third argument names a group accessor, even where a speaker accessor has the same name, as
// with subwoofer1: the macro qualifies it with basic_speaker_combination. Similar speakers remain
// distinct objects: left ("Front Left") and left_speaker ("Left") share the group fronts but have
// different addresses. The text is what lookup compares, so changing one makes names saved earlier
// unknown unless the old text is added as an alias.
QOR_SPEAKER(left, "Front Left", fronts)
QOR_SPEAKER(right, "Front Right", fronts)
QOR_SPEAKER(left_wide, "Left Wide", wides)
QOR_SPEAKER(right_wide, "Right Wide", wides)
QOR_SPEAKER(combined_speaker, "Speaker", fronts)
QOR_SPEAKER(center, "Center", centers)
QOR_SPEAKER(surround_left, "Surround Left", surrounds)
QOR_SPEAKER(surround_right, "Surround Right", surrounds)
QOR_SPEAKER(back_left, "Back Left", backs)
QOR_SPEAKER(back_right, "Back Right", backs)
QOR_SPEAKER(height_1_left, "Height 1 Left", heights_1)
QOR_SPEAKER(height_1_right, "Height 1 Right", heights_1)
QOR_SPEAKER(height_2_left, "Height 2 Left", heights_2)
QOR_SPEAKER(height_2_right, "Height 2 Right", heights_2)
QOR_SPEAKER(height_3_left, "Height 3 Left", heights_3)
QOR_SPEAKER(height_3_right, "Height 3 Right", heights_3)
QOR_SPEAKER(not_a_speaker, "None", not_a_speaker_combination)
QOR_SPEAKER(subwoofer, "Subwoofer", subwoofers)
QOR_SPEAKER(subwoofer1, "Subwoofer 1", subwoofer1)
QOR_SPEAKER(subwoofer2, "Subwoofer 2", subwoofer2)
QOR_SPEAKER(subwoofer3, "Subwoofer 3", subwoofer3)
QOR_SPEAKER(subwoofer4, "Subwoofer 4", subwoofer4)
QOR_SPEAKER(subwoofer_left, "Subwoofer Left", subwoofers)
QOR_SPEAKER(subwoofer_right, "Subwoofer Right", subwoofers)
QOR_SPEAKER(left_speaker, "Left", fronts)
QOR_SPEAKER(right_speaker, "Right", fronts)
QOR_SPEAKER(channel_1_speaker, "Channel 1 (Speaker)", channel_1_speaker)
QOR_SPEAKER(channel_2_speaker, "Channel 2 (Speaker)", channel_2_speaker)
QOR_SPEAKER(channel_1_subwoofer, "Channel 1 (Sub)", channel_1_subwoofer)
QOR_SPEAKER(channel_2_subwoofer, "Channel 2 (Sub)", channel_2_subwoofer)
QOR_SPEAKER_EXPLICIT(left_woofer, "Left Woofer", subwoofers, 200.0, 400.0, 2)
QOR_SPEAKER_EXPLICIT(right_woofer, "Right Woofer", subwoofers, 200.0, 400.0, 2)
QOR_SPEAKER_EXPLICIT(zuv_model_speaker, "Ostrel 6J", subwoofers, 50.0, 300.0, 2)
QOR_SPEAKER_EXPLICIT(t55k, "Tallow 55K", tallows, 40.0, 150.0, 2)
QOR_SPEAKER_EXPLICIT(t55k_left, "Tallow 55K - Left", tallows, 40.0, 150.0, 2)
QOR_SPEAKER_EXPLICIT(t55k_right, "Tallow 55K - Right", tallows, 40.0, 150.0, 2)

#undef QOR_SPEAKER
#undef QOR_SPEAKER_EXPLICIT

speaker const* basic_speaker::lookup(std::string_view name) {
    using B = basic_speaker;
    // The three Tallow speakers appear twice, since an alias entry does not accept the object's
    // own name: "Tallow 55K" and "Tallows 55K" both give t55k. The placeholder "None" and the
    // combined "Speaker" have no entry, so looking up either throws.
    static constexpr candidate<speaker> candidates[] = {
        {&B::left},
        {&B::right},
        {&B::channel_1_speaker},
        {&B::channel_2_speaker},
        {&B::channel_1_subwoofer},
        {&B::channel_2_subwoofer},
        {&B::left_wide},
        {&B::right_wide},
        {&B::subwoofer},
        {&B::subwoofer1},
        {&B::subwoofer2},
        {&B::subwoofer3},
        {&B::subwoofer4},
        {&B::subwoofer_left},
        {&B::subwoofer_right},
        {&B::left_woofer},
        {&B::right_woofer},
        {&B::center},
        {&B::surround_left},
        {&B::surround_right},
        {&B::back_left},
        {&B::back_right},
        {&B::height_1_left},
        {&B::height_1_right},
        {&B::height_2_left},
        {&B::height_2_right},
        {&B::height_3_left},
        {&B::height_3_right},
        {&B::left_speaker},
        {&B::right_speaker},
        {&B::zuv_model_speaker},
        {&B::t55k},
        {&B::t55k, "Tallows 55K"},
        {&B::t55k_left},
        {&B::t55k_left, "Tallows 55K - Left"},
        {&B::t55k_right},
        {&B::t55k_right, "Tallows 55K - Right"},
    };
    // A found speaker has been built together with its group, and the pointer stays valid until
    // static objects are destroyed at program exit.
    if (auto* found = find_candidate(candidates, name)) {
        return found;
    }
    throw lookup_error("Invalid name lookup in basic_speaker::lookup", name);
}

}  // namespace qor
