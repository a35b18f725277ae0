// The main of every test program: GoogleTest's, plus the link from the test dispatcher to
// GoogleTest, so that a callback's exception fails the running test.

#include <gtest/gtest.h>

#include "support/fakes/callback_failures.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest records a failure from any thread against the test that runs.
    qor::test::report_callback_failure = [](const std::string& what) {
        ADD_FAILURE() << "a callback run by the test dispatcher threw: " << what;
    };
    return RUN_ALL_TESTS();
}
