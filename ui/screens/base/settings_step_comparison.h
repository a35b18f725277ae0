#pragma once
// Whether a settings step's copy still says what the document says. Numbers count as equal
// within a tolerance far below anything a row can set, so that a value that only went through
// a text or a double conversion is not taken for an edit; pointers, enumerations, flags and texts
// must be identical; tables must hold the same keys in the same order.

#include "calc/calc_tables.h"
#include "calc/customization_info.h"
#include "calc/levels.h"
#include "calc/speaker_mapping.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor3_qml_cpp {

// 100 double epsilons.
inline constexpr double settings_tolerance = 2.220446049250313e-14;

// |a - b| < settings_tolerance (unsigned settings are compared as doubles too).
bool same_setting(double a, double b);

bool same_group_enables(const qor::calculations::group_enables& a, const qor::calculations::group_enables& b);
// Per profile, the groups' flags.
bool same_profile_enables(
    const qor::dictionary<qor::speaker_profile const*, qor::calculations::group_enables>& a,
    const qor::dictionary<qor::speaker_profile const*, qor::calculations::group_enables>& b);
// Names, profile flags, sources, then speaker enables.
bool same_mapping(const qor::speaker_mapping& a, const qor::speaker_mapping& b);
// The reference level, then each speaker's level.
bool same_levels(const qor::levels_t& a, const qor::levels_t& b);
// The room curve, the speaker groups, then the subwoofer groups.
bool same_customization(const qor::customization_info& a, const qor::customization_info& b);

}  // namespace qor3_qml_cpp
