/*
 * Work posted from other threads goes into one locked queue, and a single worker thread pops it in
 * order and runs it with the lock released. Both the worker and run_until pass each function to
 * run_one, which turns an escaping exception into a stored message. Blocking calls are built on
 * the same queue: they post a function that fulfils a promise and wait for it.
 */
#include "support/fakes/test_dispatcher.h"

#include "support/fakes/callback_failures.h"

#include <future>
#include <stdexcept>

namespace qor::test {

// The worker may run before this constructor returns, which is why thread_ is declared last: the
// mutex, queue and flags it reads already exist.
test_dispatcher::test_dispatcher()
    : thread_([this] {
          for (;;) {
              std::function<void()> f;
              {
                  std::unique_lock<std::mutex> lock(mutex_);
                  wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                  if (queue_.empty()) {
                      return;  // stopping, and everything queued has run
                  }
                  f = std::move(queue_.front());
                  queue_.pop_front();
              }
              // The lock must be released here, since run_one locks the same non-recursive mutex
              // to store an error.
              run_one(f);
          }
      }) {}

// Work still queued runs before join returns, because the worker leaves only once the queue is
// empty.
test_dispatcher::~test_dispatcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void test_dispatcher::run_one(std::function<void()>& f) {
    std::string what;
    try {
        f();
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "non-standard exception";
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        errors_.push_back(what);
    }
    if (!errors_expected_ && report_callback_failure) {
        report_callback_failure(what);
    }
}

void test_dispatcher::async_impl(std::function<void()>&& f) {
    // A post from the dispatcher thread runs at once, ahead of the queue: if A posts C while B
    // waits, C finishes inside A and B follows.
    if (on_dispatcher_thread()) {
        run_one(f);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(f));
    }
    wake_.notify_all();
}

void test_dispatcher::sync_impl(std::function<void()>&& f) {
    if (on_dispatcher_thread()) {
        throw std::logic_error("dispatch_sync on the dispatcher thread would wait for itself");
    }
    std::promise<void> done;
    auto future = done.get_future();
    async_impl([&f, &done] {
        try {
            f();
        } catch (...) {
            // Without this, a throwing function would leave the caller waiting forever; the
            // rethrow hands the exception to run_one, not to the caller.
            done.set_value();
            throw;
        }
        done.set_value();
    });
    future.wait();
}

// Functions run on the calling thread, so a posted function can wait here while later ones
// proceed. A predicate that holds on entry runs nothing.
void test_dispatcher::run_until(std::function<bool()> predicate) {
    while (!predicate()) {
        std::function<void()> f;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (queue_.empty()) {
                lock.unlock();
                std::this_thread::yield();
                continue;
            }
            f = std::move(queue_.front());
            queue_.pop_front();
        }
        run_one(f);
    }
}

void test_dispatcher::drain() {
    std::promise<void> done;
    auto future = done.get_future();
    async_impl([&done] { done.set_value(); });
    future.wait();
}

std::vector<std::string> test_dispatcher::errors() {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
}

}  // namespace qor::test
