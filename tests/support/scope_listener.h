#pragma once
// Opens a scope (support/test_scopes.h) when a test suite or a test starts and ends it when the
// suite or the test has ended, its fixture gone: what a helper changed in the test is put back
// before the next one starts. Every test program's main calls this before RUN_ALL_TESTS.

namespace qor::test {

void end_test_scopes_with_their_tests();

}  // namespace qor::test
