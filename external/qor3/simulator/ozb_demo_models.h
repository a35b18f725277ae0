#pragma once
// The model codes the simulated subwoofers announce, and the passcode value that means "no
// passcode". The codes are codes of the subwoofer family's models (profiles/subwoofers), so that
// discovery finds that family's profile for them; the family's tests check that they stay so.
// The kinds that keep their volume in dB are older-generation models, the others newer ones.

#include <array>
#include <string_view>

namespace qor::device_shim {

// Indexed by the simulated subwoofer's kind (0 to 4); all five are distinct.
inline constexpr std::array<std::string_view, 5> OZB_DEMO_MODEL_CODES = {
    "SC12",  // 0: a Selcourt subwoofer, older generation
    "HM12",  // 1: a Holmund subwoofer, older generation
    "HT12",  // 2: a second Holmund subwoofer, newer generation
    "SN12",  // 3: a second Selcourt subwoofer, newer generation
    "HT15",  // 4: a third Holmund subwoofer, newer generation
};

// Four decimal digits: the passcode a subwoofer holds when none has been set.
inline constexpr std::string_view OZB_NO_PASSCODE = "0000";

}  // namespace qor::device_shim
