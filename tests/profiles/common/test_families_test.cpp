// A stand-in family lasts as long as the test, or the suite, that put it into the registry: the
// next test finds the registry as the one before it did.

#include <gtest/gtest.h>

#include <string_view>

#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "support/profiles/stand_in_profile.h"
#include "support/profiles/test_families.h"
#include "support/test_scopes.h"

namespace qor {
namespace {

const test::stand_in_profile outer_model(Brand::VERRIN, "SCOPE-OUTER-1", "Scope Outer");
const test::stand_in_profile inner_model(Brand::VERRIN, "SCOPE-INNER-1", "Scope Inner");

bool known(std::string_view code) { return target_profile_manager::LookupAnyByModel(code) != nullptr; }

// A model of the program's own.
std::string_view own_model() { return profiles::make_profile_families().subwoofers.front()->name(); }

TEST(test_families, a_family_goes_with_the_scope_that_added_it_and_the_program_s_own_stay) {
    test::install_families_for_tests();
    ASSERT_TRUE(known(own_model())) << "the program's own families";
    test::open_scope();
    test::install_test_family(&outer_model);
    test::open_scope();
    test::install_test_family(&inner_model);
    test::install_test_family(&outer_model);  // already in place: stays the outer scope's
    EXPECT_TRUE(known("SCOPE-OUTER-1"));
    EXPECT_TRUE(known("SCOPE-INNER-1"));
    test::end_scope();
    EXPECT_TRUE(known("SCOPE-OUTER-1"));
    EXPECT_FALSE(known("SCOPE-INNER-1"));
    test::end_scope();
    EXPECT_FALSE(known("SCOPE-OUTER-1"));
    EXPECT_TRUE(known(own_model()));
}

// The suite's family is put in by SetUpTestSuite, the test's by the test; the test after it
// finds the suite's alone (run whole: alone, each test finds the suite's).
class test_families_of_a_suite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::install_test_family(&outer_model); }
};

TEST_F(test_families_of_a_suite, the_suite_s_family_is_in_place_for_each_test) {
    EXPECT_TRUE(known("SCOPE-OUTER-1"));
    test::install_test_family(&inner_model);
    EXPECT_TRUE(known("SCOPE-INNER-1"));
}

TEST_F(test_families_of_a_suite, the_family_of_the_test_before_is_gone) {
    EXPECT_TRUE(known("SCOPE-OUTER-1"));
    EXPECT_FALSE(known("SCOPE-INNER-1"));
}

// Run whole, after the suite above.
TEST(test_families_after_a_suite, the_family_of_the_suite_before_is_gone) { EXPECT_FALSE(known("SCOPE-OUTER-1")); }

}  // namespace
}  // namespace qor
