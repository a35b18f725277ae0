#pragma once
// For a test that needs a process of its own, as ctest gives every test: what the code under test
// sets up once per process (a table translated when first used) would otherwise be what an earlier
// test of the program left.
//
//     if (!qor::test::in_a_process_of_its_own()) return;  // it ran, and was judged, in its own
//
// True when this process runs the test alone: the test goes on here. Otherwise the program runs
// again for this test alone, the test fails here when it fails there (with its output), and false
// tells it to end.

namespace qor::test {

bool in_a_process_of_its_own();

}  // namespace qor::test
