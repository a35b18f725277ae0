#pragma once
// What a procedure test's callbacks and its scripted device share with the test: one lock, the
// wake-up and the texts the device was sent. A callback notes what it saw under the lock and
// wakes the test, which waits for a condition on what was noted. The lock is recursive: the
// waits' predicates count what was sent under the same lock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace qor::test {

class noted_callbacks {
protected:
    template <class F>
    void note(F&& f) {
        {
            std::lock_guard lock(mutex);
            f();
        }
        changed.notify_all();
    }
    // Waits until `done` holds; the limit only keeps a broken run from hanging.
    template <class P>
    void wait_until(P&& done, std::chrono::seconds limit) {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, limit, [&] { return done(); }));
    }
    std::size_t count_sent(const std::string& text) {
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), text));
    }

    std::recursive_mutex mutex;
    std::condition_variable_any changed;
    std::vector<std::string> sent;
};

}  // namespace qor::test
