#pragma once
// The model codes of the receivers and processors, kept here once so that the receiver families
// (profiles/current_receivers and profiles/earlier_receivers, which build their model objects from
// these codes) and the simulated receivers that announce them always agree. The families' tests
// check that the profile registry resolves every code to its own family.

#include <array>
#include <string_view>

namespace qor {

// The current receiver family, in the order in which the family builds its model objects. The
// comment names the family's model type and brand of each; the two Selcourt objects are
// development units whose friendly name is "Dev: " followed by the code. All nine are distinct.
inline constexpr std::array<std::string_view, 9> CURRENT_RECEIVER_MODEL_CODES = {
    "VRX-4200",  // 0: receiver_base, Verrin
    "VRX-3200",  // 1: receiver_compact, Verrin
    "SLX-3200",  // 2: receiver_compact, Selcourt (development unit)
    "VRX-5200",  // 3: receiver_plus, Verrin
    "VRX-7200",  // 4: receiver_top, Verrin
    "VPX-7200",  // 5: processor, Verrin
    "VPX-9200",  // 6: processor_top, Verrin
    "HMA-2200",  // 7: two_channel, Holmund
    "SLA-2200",  // 8: two_channel, Selcourt (development unit)
};

// The earlier receiver family (profiles/earlier_receivers), indexed by the family's model type
// (0 to 10); the family builds its objects in the order of types 8, 9, 10, 0 to 7. Each code is
// also the model's friendly name. All eleven are distinct.
inline constexpr std::array<std::string_view, 11> EARLIER_RECEIVER_MODEL_CODES = {
    "VRX-2100",  // 0: receiver, 5.1 layout, Verrin
    "VRX-2300",  // 1: receiver with heights, Verrin
    "VRX-2500",  // 2: receiver with heights, Verrin
    "VPX-2500",  // 3: processor with heights, Verrin
    "HSB-300",   // 4: sound bar, Holmund
    "HSB-500",   // 5: sound bar, Holmund
    "SSB-300",   // 6: sound bar, Selcourt
    "SSB-500",   // 7: sound bar, Selcourt
    "VRX-1100",  // 8: oldest receiver, 5.1 layout, Verrin
    "VRX-1300",  // 9: oldest receiver, 7.1 layout, Verrin
    "VRX-1500",  // 10: oldest receiver, 7.1 layout, Verrin
};

}  // namespace qor
