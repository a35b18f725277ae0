/*
 * Keeps a list of the test models in place and rebuilds the registry from the program's families
 * plus that list at every change.
 */
#include "support/profiles/test_families.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "support/test_scopes.h"

namespace qor::test {

namespace {

std::mutex mutex;
std::vector<target_profile const*> added;

// Callers hold the mutex, which is not recursive, so this must not lock it.
void reinstall() {
    profile_families families = profiles::make_profile_families();
    for (auto* m : added) families.firmware_only.push_back(m);
    target_profile_manager::install_families(std::move(families));
}

void take_out(target_profile const* model) {
    std::lock_guard<std::mutex> lock(mutex);
    added.erase(std::remove(added.begin(), added.end(), model), added.end());
    reinstall();
}

}  // namespace

void install_test_family(target_profile const* model) {
    std::lock_guard<std::mutex> lock(mutex);
    if (std::find(added.begin(), added.end(), model) == added.end()) {
        added.push_back(model);
        // Registered on the first add only, so a repeated call does not move the model's removal
        // to another scope.
        at_scope_end([model] { take_out(model); });
    }
    reinstall();
}

void install_families_for_tests() {
    std::lock_guard<std::mutex> lock(mutex);
    reinstall();
}

}  // namespace qor::test
