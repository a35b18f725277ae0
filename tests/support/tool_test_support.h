#pragma once
// What the tool procedures' tests share: a journal of callbacks, a run to the last callback, and
// the holder over a connection.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/fakes/connection_holder_for_tests.h"
#include "support/gate.h"
#include "support/fakes/test_dispatcher.h"

namespace qor::test {

// What the callbacks saw, in order.
struct tool_journal {
    std::mutex mutex;
    std::vector<std::string> events;
    void add(std::string e) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(e));
    }
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::size_t size() {
        std::lock_guard<std::mutex> lock(mutex);
        return events.size();
    }
    bool wait_for(std::size_t n) {
        return eventually([&] { return size() >= n; });
    }
    bool wait_for(const std::string& e) {
        return eventually([&] {
            auto all = get();
            return std::find(all.begin(), all.end(), e) != all.end();
        });
    }
};

// Starts the procedure and waits until the journal holds `last`; then drops the procedure and
// drains the dispatcher, so that every callback it queued has run. Fatal when `last` never
// comes: call it under ASSERT_NO_FATAL_FAILURE.
template <class Procedure>
void run_to_end(std::unique_ptr<Procedure> procedure, tool_journal& events, test_dispatcher& dispatcher,
                const std::string& last) {
    procedure->start();
    ASSERT_TRUE(events.wait_for(last));
    procedure.reset();
    dispatcher.drain();
}

}  // namespace qor::test
