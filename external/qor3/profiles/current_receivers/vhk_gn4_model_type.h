#pragma once
// The model types of the current receiver family: each selects everything that differs between
// the family's models (speakers, coefficient format, profiles, version checks).

#include <cstdint>

namespace qor {

enum class gn4_model_type : std::int32_t {
    receiver_base = 0,     // fronts, center, surrounds, backs, one height pair, one subwoofer
    receiver_plus = 1,     // as receiver_base with a second height pair
    receiver_top = 2,      // as receiver_plus with wides, a third height pair and two subwoofers
    processor = 3,         // as receiver_top
    processor_top = 4,     // as receiver_top with four subwoofers
    receiver_compact = 5,  // the speakers of receiver_base on the other coefficient format
    two_channel = 6,       // two channels, each a speaker or a subwoofer; one profile
};

}  // namespace qor
