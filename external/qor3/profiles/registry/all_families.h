#pragma once
// The one place where the device families hand their models to the profile registry. Start-up
// passes the result to target_profile_manager::install_families before any lookup
// (install_all_families does both).

#include "device/profile_families.h"

namespace qor::profiles {

// Every group of the eleven families, each filled with its family's models in the family's own
// order.
profile_families make_profile_families();

// Hands every family to the registry. Called once at start-up, before any lookup; calling
// it again installs the same models again.
void install_all_families();

}  // namespace qor::profiles
