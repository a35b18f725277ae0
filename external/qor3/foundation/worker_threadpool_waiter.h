#pragma once
// Collects the futures of tasks posted on one pool so that a caller can fan work out and wait for
// all of it. The destructor waits for whatever is still held, so a waiter declared after the
// storage its tasks write is always done with that storage before it goes.

#include <cstddef>
#include <exception>
#include <future>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/worker_threadpool.h"

namespace qor {

template <class R>
class worker_threadpool_waiter {
public:
    explicit worker_threadpool_waiter(worker_threadpool& pool) : pool_(pool) {}
    worker_threadpool_waiter(const worker_threadpool_waiter&) = delete;
    worker_threadpool_waiter& operator=(const worker_threadpool_waiter&) = delete;

    ~worker_threadpool_waiter() {
        try {
            wait_all();
        } catch (...) {
            std::terminate();
        }
    }

    worker_threadpool& pool() const noexcept { return pool_; }

    void push_back(std::future<R>&& f) { futures_.push_back(std::move(f)); }

    std::size_t size() const noexcept { return futures_.size(); }
    bool empty() const noexcept { return futures_.empty(); }

    // Waits for every task in posting order without rethrowing their failures, then forgets them.
    void wait() {
        wait_all();
        futures_.clear();
    }

    // The results in posting order. The first failure in posting order is rethrown; the futures
    // after it stay here (and are waited for by the destructor).
    template <class Q = R, class = std::enable_if_t<!std::is_void_v<Q>>>
    std::vector<Q> get_results() {
        std::vector<Q> results;
        results.reserve(futures_.size());
        worker_threadpool::blocking_scope blocked(pool_);
        std::size_t done = 0;
        try {
            for (; done < futures_.size(); ++done) results.push_back(futures_[done].get());
        } catch (...) {
            futures_.erase(futures_.begin(), futures_.begin() + static_cast<std::ptrdiff_t>(done + 1));
            throw;
        }
        futures_.clear();
        return results;
    }

private:
    void wait_all() {
        if (futures_.empty()) return;
        worker_threadpool::blocking_scope blocked(pool_);
        for (auto& f : futures_) {
            if (f.valid()) f.wait();
        }
    }

    worker_threadpool& pool_;
    std::vector<std::future<R>> futures_;
};

}  // namespace qor
