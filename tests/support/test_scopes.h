#pragma once
// Process-wide state that a test helper changes for the test that calls it (a stand-in family in
// the model registry) is put back when that test ends, or, when the helper runs in a suite's
// SetUpTestSuite, when the suite ends: each test then finds what the one before it found. The
// helpers use no GoogleTest, so the tests' main opens and ends the scopes
// (support/scope_listener.h). With no scope open (a benchmark, a fuzz target, a walk's driver, a
// change made before the tests start) a change stays for the whole process.

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace qor::test {

namespace scopes_detail {

struct open_scopes {
    std::mutex mutex;
    // The innermost scope last; each scope's restores in the order they were asked for.
    std::vector<std::vector<std::function<void()>>> restores;
};

inline open_scopes& scopes() {
    static open_scopes s;
    return s;
}

}  // namespace scopes_detail

// Runs `restore` when the innermost open scope ends, after the restores asked for later in it.
// False, and `restore` never runs, when no scope is open.
inline bool at_scope_end(std::function<void()> restore) {
    auto& s = scopes_detail::scopes();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.restores.empty()) {
        return false;
    }
    s.restores.back().push_back(std::move(restore));
    return true;
}

inline void open_scope() {
    auto& s = scopes_detail::scopes();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.restores.emplace_back();
}

// Runs the innermost scope's restores, the last asked for first, outside the lock.
inline void end_scope() {
    auto& s = scopes_detail::scopes();
    std::vector<std::function<void()>> restores;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.restores.empty()) {
            return;
        }
        restores = std::move(s.restores.back());
        s.restores.pop_back();
    }
    for (auto it = restores.rbegin(); it != restores.rend(); ++it) {
        (*it)();
    }
}

}  // namespace qor::test
