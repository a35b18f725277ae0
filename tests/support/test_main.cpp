// The main of every test program: GoogleTest's, plus the link from the test dispatcher to
// GoogleTest, so that a callback's exception fails the running test, and the scopes in which the
// helpers' changes last (support/test_scopes.h).

#include <gtest/gtest.h>

#include "support/fakes/callback_failures.h"
#include "support/scope_listener.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest records a failure from any thread against the test that runs.
    qor::test::report_callback_failure = [](const std::string& what) {
        ADD_FAILURE() << "a callback run by the test dispatcher threw: " << what;
    };
    qor::test::end_test_scopes_with_their_tests();
    return RUN_ALL_TESTS();
}
