/*
 * Pins the command code that addresses a crossover setting, over a table of model type, profile
 * number and speaker group. The receivers put the profile in the first digit and the group in the
 * second, so the fronts of profile 2 give BMSP25. The two-channel model puts the channel in the
 * first digit instead, while the profile stays 1 in its cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "profiles/current_receivers/vhk_gn4_crossover_code.h"

namespace {

using qor::gn4_model_type;
using s = qor::basic_speaker_combination;

struct code_case {
    gn4_model_type type;
    std::uint32_t profile;
    qor::speaker_combination const* group;
    std::string_view code;
};

TEST(crossover_code, addresses_the_profile_and_group_or_the_two_channel_models_channel) {
    code_case const cases[] = {
        {gn4_model_type::receiver_base, 1, s::fronts(), "BMSP15"},
        {gn4_model_type::receiver_base, 1, s::subwoofers(), "BMSP10"},
        {gn4_model_type::receiver_compact, 2, s::fronts(), "BMSP25"},
        {gn4_model_type::two_channel, 1, s::channel_1_speaker(), "BMSP15"},
        {gn4_model_type::two_channel, 1, s::channel_1_subwoofer(), "BMSP10"},
        {gn4_model_type::two_channel, 1, s::channel_2_speaker(), "BMSP25"},
        {gn4_model_type::two_channel, 1, s::channel_2_subwoofer(), "BMSP20"},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(qor::crossover_code(c.type, c.profile, c.group), c.code) << c.group->name();
    }
}

}  // namespace
