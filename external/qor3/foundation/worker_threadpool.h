#pragma once
// The one elastic pool on which all background work runs. Threads are started on demand while
// posted work outnumbers them and retire after an idle time-out; every posting operation returns
// a future that carries the task's result or exception.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace qor {

class worker_threadpool {
public:
    // Starts the thread that runs one worker's loop; replaceable so that a failing thread start
    // can be exercised.
    using thread_starter = std::function<std::thread(std::function<void()>)>;

    struct settings {
        std::chrono::steady_clock::duration idle_timeout = std::chrono::seconds(30);
        std::size_t min_workers = 1;
        std::size_t max_workers = 2;
        thread_starter start_thread;  // empty: std::thread
    };

    // Sized for the CPUs this process may run on (usable_cpus()).
    worker_threadpool();
    // Sized as for this many usable CPUs, with the standard idle time-out.
    explicit worker_threadpool(unsigned hardware_threads);
    explicit worker_threadpool(settings s);

    worker_threadpool(const worker_threadpool&) = delete;
    worker_threadpool& operator=(const worker_threadpool&) = delete;
    worker_threadpool(worker_threadpool&&) = delete;
    worker_threadpool& operator=(worker_threadpool&&) = delete;

    // Waits for the running tasks; tasks still queued never run and their futures report a broken
    // promise. Must not be called on one of the pool's own workers.
    ~worker_threadpool();

    static std::size_t default_min_workers(unsigned hardware_threads);
    static std::size_t default_max_workers(unsigned hardware_threads);
    static settings default_settings(unsigned hardware_threads);

    template <class F>
    std::future<void> emplace(F&& f) {
        return post_task<void>([fn = std::forward<F>(f)]() mutable { fn(); });
    }

    template <class F>
    auto emplace_rt(F&& f) -> std::future<std::invoke_result_t<std::decay_t<F>&>> {
        using R = std::invoke_result_t<std::decay_t<F>&>;
        return post_task<R>([fn = std::forward<F>(f)]() mutable -> R { return fn(); });
    }

    // The callable is given the pool itself so that it can post further work.
    template <class G>
    std::future<void> chain(G&& g) {
        return post_task<void>([this, fn = std::forward<G>(g)]() mutable { fn(*this); });
    }

    template <class G>
    auto chain_rt(G&& g) -> std::future<std::invoke_result_t<std::decay_t<G>&, worker_threadpool&>> {
        using R = std::invoke_result_t<std::decay_t<G>&, worker_threadpool&>;
        return post_task<R>([this, fn = std::forward<G>(g)]() mutable -> R { return fn(*this); });
    }

    // Starts one more worker. With the pool's mutex held by the posting operations.
    void add_task();

    // While one exists on a worker of this pool, that worker is waiting for other tasks of the
    // pool: it does not count as running a task, and another worker may be started in its place,
    // so that nested fan-out always makes progress. Elsewhere it does nothing.
    class blocking_scope {
    public:
        explicit blocking_scope(worker_threadpool& pool) noexcept;
        ~blocking_scope();
        blocking_scope(const blocking_scope&) = delete;
        blocking_scope& operator=(const blocking_scope&) = delete;

    private:
        worker_threadpool* pool_;
    };

    // Snapshots for monitoring and tests.
    std::size_t worker_count() const;
    std::size_t queued_count() const;
    std::size_t running_count() const noexcept { return busy_.load(); }
    std::size_t blocked_count() const;
    std::size_t min_workers() const noexcept { return settings_.min_workers; }
    std::size_t max_workers() const noexcept { return settings_.max_workers; }

    // Whether the calling thread is one of this pool's workers.
    bool is_worker_thread() const noexcept;

private:
    struct worker_record;

    template <class R, class Body>
    std::future<R> post_task(Body&& body) {
        struct state {
            std::promise<R> promise;
            std::decay_t<Body> body;
        };
        auto st = std::make_shared<state>(state{std::promise<R>{}, std::forward<Body>(body)});
        std::future<R> result = st->promise.get_future();
        enqueue([st]() {
            try {
                if constexpr (std::is_void_v<R>) {
                    st->body();
                    st->promise.set_value();
                } else {
                    st->promise.set_value(st->body());
                }
            } catch (...) {
                st->promise.set_exception(std::current_exception());
            }
        });
        return result;
    }

    void enqueue(std::function<void()> task);
    void grow_if_needed();  // with mutex_ held
    void worker_loop(worker_record* self);
    void leave(worker_record* self);  // with mutex_ held
    void enter_blocked();
    void leave_blocked();

    settings settings_;
    mutable std::mutex mutex_;
    std::list<std::unique_ptr<worker_record>> workers_;
    std::size_t worker_count_ = 0;
    std::list<std::function<void()>> tasks_;
    std::size_t task_count_ = 0;
    std::size_t blocked_ = 0;
    bool stop_ = false;
    std::atomic<std::size_t> busy_{0};
    std::condition_variable task_available_;
    std::condition_variable worker_left_;
};

}  // namespace qor
