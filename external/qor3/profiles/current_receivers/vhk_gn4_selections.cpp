/*
 * Holds the display texts behind the device-wide choices, one constant array per enumeration, and
 * hands each out as a span through a specialisation of selection_texts. The lookups in the header
 * use a value as an index into its span and search the same span to get from a text back to a
 * value. The order of each array is therefore part of the device protocol, and the compile-time
 * checks tie its length to the position of `unknown`.
 */
#include "profiles/current_receivers/vhk_gn4_selections.h"

#include <array>

namespace qor::gn4_priv {

namespace {

using namespace std::string_view_literals;

// A text's position is the number exchanged with the device: "Height 1" is 2 here but 3 in
// back_vard. Texts may repeat between arrays but not within one, since the search from text to
// value stops at the first match.
constexpr std::array front_vard = {"Front"sv, "Zone 2"sv, "Height 1"sv, "Height 2"sv};
constexpr std::array surround_vard = {"Surround"sv, "Zone 2"sv, "Height 2"sv};
constexpr std::array back_vard = {"Back"sv, "Zone 2"sv, "Zone 2 On Demand"sv, "Height 1"sv, "Front (Bi-Amp)"sv};
// The second model's front pair has the same first two entries as the first model's, but 2 and 3
// mean different things, so a number must be read with the enumeration of its own model.
constexpr std::array front_quell = {"Front"sv, "Zone 2"sv, "Front Wide"sv, "Height 3"sv};
constexpr std::array surround_quell = {"Surround"sv, "Zone 2"sv, "Height 3"sv};
constexpr std::array back_quell = {"Back"sv, "Zone 2"sv, "Zone 2 On Demand"sv, "Front Wide"sv, "Front (Bi-Amp)"sv};
constexpr std::array height1_quell = {"Height 1"sv, "Zone 2"sv, "Front (Bi-Amp)"sv};
constexpr std::array height2_quell = {"Height 2"sv, "Zone 2"sv, "Front Wide"sv, "Front (Bi-Amp)"sv};
constexpr std::array height_1h = {"Height (Atmos)"sv, "Back (No Atmos)"sv};
// One setting covers two questions here: 0 and 1 say what the surround pair drives, and from 2 on
// the entries are mounting positions. "Front In-Ceiling" is thus 2, while in height1 it is 0.
constexpr std::array height_1h_pesk = {"Surround"sv,          "Front (Bi-Amp)"sv,  "Front In-Ceiling"sv,
                                       "Front Dolby"sv,       "Front On-Wall"sv,   "Middle In-Ceiling"sv,
                                       "Back In-Ceiling"sv,   "Back On-Wall"sv};
constexpr std::array height1 = {"Front In-Ceiling"sv,  "Front Dolby"sv,     "Front On-Wall"sv,
                                "Middle In-Ceiling"sv, "Middle Dolby"sv,    "Back In-Ceiling"sv,
                                "Back Dolby"sv,        "Back On-Wall"sv,    "Off"sv};
// Each later height pair drops the positions in front of it and renumbers the rest: "Back
// In-Ceiling" is 5 in height1, 2 here and 0 in height3. Casting a value from one height
// enumeration to another would change its meaning.
constexpr std::array height2 = {"Middle In-Ceiling"sv, "Middle Dolby"sv, "Back In-Ceiling"sv,
                                "Back Dolby"sv,        "Back On-Wall"sv, "Off"sv};
constexpr std::array height3 = {"Back In-Ceiling"sv, "Back Dolby"sv, "Back On-Wall"sv, "Off"sv};
// The position equals the count, so "Two" is 2 and the plain int kept in the profile values can
// serve as index and number alike.
constexpr std::array subwoofers = {"None"sv, "One"sv, "Two"sv, "Three"sv, "Four"sv};

// Every enumeration has exactly one text per named value.
static_assert(front_vard.size() == static_cast<std::size_t>(FrontAmpSelection_vard::unknown));
// These checks compare lengths only. Adding a value without its text stops the build, but swapping
// two texts still compiles and would show and store the wrong choice.
static_assert(surround_vard.size() == static_cast<std::size_t>(SurroundAmpSelection_vard::unknown));
static_assert(back_vard.size() == static_cast<std::size_t>(BackAmpSelection_vard::unknown));
static_assert(front_quell.size() == static_cast<std::size_t>(FrontAmpSelection_quell::unknown));
static_assert(surround_quell.size() == static_cast<std::size_t>(SurroundAmpSelection_quell::unknown));
static_assert(back_quell.size() == static_cast<std::size_t>(BackAmpSelection_quell::unknown));
static_assert(height1_quell.size() == static_cast<std::size_t>(Height1AmpSelection_quell::unknown));
static_assert(height2_quell.size() == static_cast<std::size_t>(Height2AmpSelection_quell::unknown));
static_assert(height_1h.size() == static_cast<std::size_t>(Sound3DHeightSelection_1H::unknown));
static_assert(height_1h_pesk.size() == static_cast<std::size_t>(Sound3DHeightSelection_1H_PESK::unknown));
static_assert(height1.size() == static_cast<std::size_t>(Sound3DHeight1Selection::unknown));
static_assert(height2.size() == static_cast<std::size_t>(Sound3DHeight2Selection::unknown));
static_assert(height3.size() == static_cast<std::size_t>(Sound3DHeight3Selection::unknown));
static_assert(subwoofers.size() == static_cast<std::size_t>(SubwoofersCount::unknown));

}  // namespace

// clang-format off
template <> std::span<const std::string_view> selection_texts<FrontAmpSelection_vard>() { return front_vard; }
// The spans point at arrays with static storage, so callers may keep them, and the texts in them,
// for the life of the program.
template <> std::span<const std::string_view> selection_texts<SurroundAmpSelection_vard>() { return surround_vard; }
template <> std::span<const std::string_view> selection_texts<BackAmpSelection_vard>() { return back_vard; }
template <> std::span<const std::string_view> selection_texts<FrontAmpSelection_quell>() { return front_quell; }
template <> std::span<const std::string_view> selection_texts<SurroundAmpSelection_quell>() { return surround_quell; }
template <> std::span<const std::string_view> selection_texts<BackAmpSelection_quell>() { return back_quell; }
template <> std::span<const std::string_view> selection_texts<Height1AmpSelection_quell>() { return height1_quell; }
template <> std::span<const std::string_view> selection_texts<Height2AmpSelection_quell>() { return height2_quell; }
template <> std::span<const std::string_view> selection_texts<Sound3DHeightSelection_1H>() { return height_1h; }
template <> std::span<const std::string_view> selection_texts<Sound3DHeightSelection_1H_PESK>() {
    return height_1h_pesk;
}
template <> std::span<const std::string_view> selection_texts<Sound3DHeight1Selection>() { return height1; }
template <> std::span<const std::string_view> selection_texts<Sound3DHeight2Selection>() { return height2; }
template <> std::span<const std::string_view> selection_texts<Sound3DHeight3Selection>() { return height3; }
template <> std::span<const std::string_view> selection_texts<SubwoofersCount>() { return subwoofers; }
// clang-format on

}  // namespace qor::gn4_priv
