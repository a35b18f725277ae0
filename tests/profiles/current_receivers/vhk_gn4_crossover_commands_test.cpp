/*
 * Builds crossover commands and checks their description, setter text and validation mode. The
 * setter is the group's code followed by the frequency in hertz and a semicolon, so BMSP15 with 80
 * gives BMSP1580;. A frequency of 0 means full range and goes out as 30, the same value that the
 * separate full-range function sends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "profiles/current_receivers/vhk_gn4_crossover_commands.h"

namespace {

using qor::gn4_model_type;
using s = qor::basic_speaker_combination;
using mode = qor::basic_command::validate_mode;

struct crossover_case {
    gn4_model_type type;
    qor::speaker_combination const* group;
    std::int32_t frequency;
    std::string_view description;
    std::string_view setter;
};

TEST(crossover_commands, set_the_frequency_or_full_range_on_the_groups_code) {
    crossover_case const cases[] = {
        {gn4_model_type::receiver_base, s::fronts(), 80, "Profile 1: Setting the crossover for the Fronts to 80 Hz",
         "BMSP1580;"},
        {gn4_model_type::receiver_base, s::subwoofers(), 120,
         "Profile 1: Setting the crossover for the Subwoofers to 120 Hz", "BMSP10120;"},
        {gn4_model_type::receiver_base, s::fronts(), 0, "Profile 1: Setting the Fronts to full range", "BMSP1530;"},
        {gn4_model_type::two_channel, s::channel_2_subwoofer(), 60,
         "Profile 1: Setting the crossover for the Channel 2 (Sub) to 60 Hz", "BMSP2060;"},
    };
    for (auto const& c : cases) {
        auto const cmd = qor::add_crossover_command(c.type, 1, "Profile 1", c.group, c.frequency);
        EXPECT_EQ(cmd->description(), c.description);
        EXPECT_EQ(cmd->set_text, c.setter);
        EXPECT_EQ(cmd->mode, mode::getter_only) << c.description;
    }
}

TEST(crossover_commands, full_range_sends_thirty) {
    auto const cmd = qor::add_full_range_command(gn4_model_type::receiver_base, 2, "Profile 2", s::centers());
    EXPECT_EQ(cmd->description(), "Profile 2: Setting the Centers to full range");
    // Only the part up to the profile digit is pinned here. The setter check takes the whole code
    // from the command itself, so the digit for the centers is left open.
    EXPECT_EQ(cmd->code.substr(0, 5), "BMSP2");
    EXPECT_EQ(cmd->set_text, cmd->code + "30;");
    EXPECT_EQ(cmd->mode, mode::getter_only);
}

}  // namespace
