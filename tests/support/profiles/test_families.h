#pragma once
// Device families that exist only in tests, put into the registry of all models next to the
// program's own families. The registry takes its families all at once, so every helper that
// registers a test family goes through here: each call installs the program's families plus every
// test family still in place, and no helper's family drops another's.
//
// A test family lasts as long as the scope it was added in (support/test_scopes.h): added by a
// test, it goes when that test ends; added in a suite's SetUpTestSuite, when the suite ends; added
// where no scope is open (a walk's driver, a benchmark), it stays. When it goes, the registry holds
// the program's families and the test families still in place, so that the next test finds the
// registry as this one found it. A test calls the helper that adds what it reads, in its own set-up
// or in its suite's.

#include "device/target_profile.h"

namespace qor::test {

// Adds `model` (it must outlive the process's lookups) for the scope that is open, unless it is
// already in place, and reinstalls the registry.
void install_test_family(target_profile const* model);
// Installs the program's families and every test family in place. Tests use it in place of the
// program's own installation, which would drop the test families that the test still looks up.
void install_families_for_tests();

}  // namespace qor::test
