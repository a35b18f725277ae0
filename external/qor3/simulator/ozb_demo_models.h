#pragma once
// The model codes the simulated subwoofers announce, and the passcode value that means "no
// passcode". The codes must be codes of the subwoofer family's models, so that discovery finds
// that family's profile for them; they are kept here, in one place, so that the two sides are
// easy to keep in step.

#include <array>
#include <string_view>

namespace qor::device_shim {

// Indexed by the simulated subwoofer's kind (0 to 4); all five are distinct.
inline constexpr std::array<std::string_view, 5> OZB_DEMO_MODEL_CODES = {
    "SLC-SW12",   // 0: a Selcourt subwoofer
    "HLM-S10",    // 1: a Holmund subwoofer
    "HLM-S12",    // 2: a second Holmund subwoofer
    "SLC-SW15",   // 3: a second Selcourt subwoofer
    "HLM-S15",    // 4: a third Holmund subwoofer
};

// Four decimal digits: the passcode a subwoofer holds when none has been set.
inline constexpr std::string_view OZB_NO_PASSCODE = "0000";

}  // namespace qor::device_shim
