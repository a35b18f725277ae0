/*
 * Maps GoogleTest's events to nested scopes: the suite's scope lies under the test's, so
 * end_scope, which takes the innermost, closes the test's first.
 */
#include "support/scope_listener.h"

#include <gtest/gtest.h>

#include "support/test_scopes.h"

namespace qor::test {

namespace {

class scope_listener : public ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite&) override { open_scope(); }
    void OnTestStart(const ::testing::TestInfo&) override { open_scope(); }
    void OnTestEnd(const ::testing::TestInfo&) override { end_scope(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { end_scope(); }
};

}  // namespace

// Call it once: each call appends another listener, which would open and end one more scope per
// test.
void end_test_scopes_with_their_tests() {
    // GoogleTest owns the listeners it is given.
    ::testing::UnitTest::GetInstance()->listeners().Append(new scope_listener);
}

}  // namespace qor::test
