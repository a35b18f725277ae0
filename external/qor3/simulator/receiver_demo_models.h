#pragma once
// The model codes of the receivers and processors, kept here once so that the receiver families
// (profiles/current_receivers, which build their model objects from these codes) and the simulated
// receivers that announce them always agree. The families' tests check that the profile registry
// resolves every code to its own family.

#include <array>
#include <string_view>

namespace qor::device_shim {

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

}  // namespace qor::device_shim
