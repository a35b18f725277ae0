#pragma once
// The application's dispatcher as the core sees it, for tests: one thread of its own running
// queued functions in order. An exception escaping a posted function is caught and kept, and
// fails the running test unless the test said it expects such exceptions.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "procedures/dispatcher.h"

namespace qor::test {

class test_dispatcher : public dispatcher_t {
public:
    test_dispatcher();
    ~test_dispatcher() override;

    void sync_impl(std::function<void()>&& f) override;
    void async_impl(std::function<void()>&& f) override;
    void run_until(std::function<bool()> predicate) override;

    // Waits until everything queued so far has run.
    void drain();
    // What escaped posted functions, in order.
    std::vector<std::string> errors();
    // For a test about callbacks that throw: what escapes is only kept, for errors().
    void expect_callback_errors() { errors_expected_ = true; }
    bool on_dispatcher_thread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run_one(std::function<void()>& f);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::string> errors_;
    bool stopping_ = false;
    std::atomic<bool> errors_expected_{false};
    std::thread thread_;
};

}  // namespace qor::test
