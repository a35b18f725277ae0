#pragma once
// Device families that exist only in tests, put into the registry of all models next to the
// program's own families. The registry takes its families all at once, so every helper that
// registers a test family goes through here: each call installs the program's families plus every
// test family added so far, and no helper's family drops another's.

#include "device/target_profile.h"

namespace qor::test {

// Adds `model` (once; it must outlive the process's lookups) and reinstalls the registry.
void install_test_family(target_profile const* model);
// Installs the program's families and every test family added so far. Tests use it in place of
// the program's own installation, which would drop the test families that later tests of the
// same process still look up.
void install_families_for_tests();

}  // namespace qor::test
