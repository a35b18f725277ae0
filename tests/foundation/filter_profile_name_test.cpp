#include "foundation/filter_profile_name.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qor {
namespace {

TEST(filter_profile_name, fits_names_into_n_characters) {
    struct name_case {
        std::string name;
        std::size_t n;
        std::string filtered;
    };
    const std::vector<name_case> cases{
        {"Profile 1", 8, "Profile1"},
        {"Profile 4", 8, "Profile4"},
        {"Cinema", 8, "Cinema"},
        {"Music 12", 8, "Music 12"},                  // exactly n: blanks inside stay
        {"  Film  ", 8, "Film"},                      // exactly n: only the ends are trimmed
        {" Film", 8, "Film"},
        {"Late Night Movies", 8, "LateNigh"},         // blanks out first, then cut
        {"A B C D E F G H I", 8, "ABCDEFGH"},
        {"Movie Nite", 8, "MovieNit"},
        {"Jazz   Club", 8, "JazzClub"},              // blanks out brings it to n exactly
        {"   ", 8, ""},
        {"         ", 8, ""},                        // longer than n and all blanks
        {"", 8, ""},
        {"", 0, ""},
        {"abc", 0, ""},
        {"Living room setup", 16, "Livingroomsetup"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filter_profile_name(c.name, c.n), c.filtered) << '"' << c.name << "\" n=" << c.n;
    }
}

}  // namespace
}  // namespace qor
