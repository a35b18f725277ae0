#include <gtest/gtest.h>

#include <string_view>

#include "profiles/current_receivers/vhk_gn4_prgf_reply_check.h"

namespace {

struct prgf_case {
    std::string_view reply;
    std::string_view setter;
    bool accepted;
};

TEST(prgf_reply_check, accepts_only_the_prefixed_reply_ending_in_one) {
    prgf_case const cases[] = {
        {"PRGF01", "PRGF000020004ABCD1234", true},
        {"PRGF0000200041", "PRGF000020004ABCD1234", true},
        {"PRGF00", "PRGF000020004ABCD1234", false},   // not finished yet
        {"PRGF0", "PRGF000020004ABCD1234", false},    // ends in '0'
        {"", "PRGF000020004ABCD1234", false},         // nothing answered
        {"PRGB01", "PRGF000020004ABCD1234", false},   // another command's answer
        {"PRGF1", "PRGF000020004ABCD1234", false},    // shorter than the prefix
        {"xPRGF01", "PRGF000020004ABCD1234", false},  // prefix not at the start
        {"PR1", "PR", true},                          // short setter: the whole setter is the prefix
        {"P1", "PR", false},
        {"1", "", true},                              // empty setter: any reply ending in '1'
        {"", "", false},
        {"0", "", false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(qor::prgf_reply_check(c.reply, c.setter), c.accepted)
            << "reply '" << c.reply << "' setter '" << c.setter << "'";
    }
}

}  // namespace
