#include "foundation/worker_threadpool.h"

#include <algorithm>
#include <system_error>

#include "foundation/usable_cpus.h"
#include "logging/local_logger.h"

namespace qor {

namespace {
qor::mini_pals::logging::LocalLogger LOG_POOL("THREADPOOL");

// The pool whose worker the current thread is, and how deeply that worker is nested in
// blocking scopes (only the outermost one changes the pool's accounting).
struct worker_identity {
    const worker_threadpool* pool = nullptr;
    int blocking_depth = 0;
};
thread_local worker_identity current_worker;
}  // namespace

struct worker_threadpool::worker_record {
    std::thread thread;
};

std::size_t worker_threadpool::default_min_workers(unsigned hardware_threads) {
    return std::max<std::size_t>(1, hardware_threads / 4);
}

std::size_t worker_threadpool::default_max_workers(unsigned hardware_threads) {
    return std::max<std::size_t>(2, 2 * static_cast<std::size_t>(hardware_threads));
}

worker_threadpool::settings worker_threadpool::default_settings(unsigned hardware_threads) {
    settings s;
    s.min_workers = default_min_workers(hardware_threads);
    s.max_workers = default_max_workers(hardware_threads);
    return s;
}

worker_threadpool::worker_threadpool() : worker_threadpool(usable_cpus()) {}

worker_threadpool::worker_threadpool(unsigned hardware_threads)
    : worker_threadpool(default_settings(hardware_threads)) {}

worker_threadpool::worker_threadpool(settings s) : settings_(std::move(s)) {
    if (!settings_.start_thread) {
        settings_.start_thread = [](std::function<void()> body) { return std::thread(std::move(body)); };
    }
    std::unique_lock lock(mutex_);
    try {
        for (std::size_t i = 0; i < settings_.min_workers; ++i) add_task();
    } catch (...) {
        // The workers that did start must be gone before the members they use.
        stop_ = true;
        task_available_.notify_all();
        worker_left_.wait(lock, [this] { return worker_count_ == 0; });
        throw;
    }
}

worker_threadpool::~worker_threadpool() {
    std::list<std::function<void()>> never_run;
    std::unique_lock lock(mutex_);
    stop_ = true;
    task_available_.notify_all();
    // Queued tasks never run. Dropping them now, rather than after the workers left, breaks their
    // promises at once: a running task that waits for one of them wakes up instead of holding its
    // worker, and this destructor, forever.
    never_run.swap(tasks_);
    task_count_ = 0;
    lock.unlock();
    never_run.clear();
    lock.lock();
    worker_left_.wait(lock, [this] { return worker_count_ == 0; });
}

void worker_threadpool::add_task() {
    workers_.push_front(std::make_unique<worker_record>());
    auto it = workers_.begin();
    worker_record* record = it->get();
    ++worker_count_;
    try {
        record->thread = settings_.start_thread([this, record] { worker_loop(record); });
    } catch (const std::exception& e) {
        // No thread runs this record: forget it, so that nobody waits for a worker that never was.
        workers_.erase(it);
        --worker_count_;
        QOR_LOG_ERROR(LOG_POOL, "Could not start a worker thread: {}", e.what());
        throw;
    }
}

void worker_threadpool::enqueue(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    if (stop_) {
        // The pool is going away: the task would never start, so its promise breaks right here.
        lock.unlock();
        task = nullptr;
        return;
    }
    tasks_.push_back(std::move(task));
    ++task_count_;
    // Wake an idle worker first, so that a failing thread start still leaves the task queued for
    // the workers that exist.
    task_available_.notify_one();
    grow_if_needed();
}

void worker_threadpool::grow_if_needed() {
    const std::size_t running = busy_.load();
    // Workers waiting for other tasks of the pool take no tasks, so they count neither as running
    // nor as available; extra threads only ever stand in for them.
    const std::size_t available = worker_count_ - std::min(blocked_, worker_count_);
    if (running + task_count_ > available && running < settings_.max_workers &&
        available < settings_.max_workers) {
        add_task();
    }
}

void worker_threadpool::worker_loop(worker_record* self) {
    current_worker.pool = this;
    current_worker.blocking_depth = 0;
    for (;;) {
        std::unique_lock lock(mutex_);
        const auto deadline = std::chrono::steady_clock::now() + settings_.idle_timeout;
        while (!stop_ && tasks_.empty()) {
            if (task_available_.wait_until(lock, deadline) == std::cv_status::timeout) break;
        }
        if (stop_) {
            leave(self);
            return;
        }
        if (!tasks_.empty()) {
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            --task_count_;
            ++busy_;
            lock.unlock();
            task();
            task = nullptr;
            --busy_;
            continue;
        }
        // Idle for the whole time-out.
        if (worker_count_ > settings_.min_workers) {
            leave(self);
            return;
        }
    }
}

void worker_threadpool::leave(worker_record* self) {
    // Called with mutex_ held; the unique_lock of the loop releases it after this returns, and
    // nothing of the pool is touched after that.
    current_worker.pool = nullptr;
    auto it = std::find_if(workers_.begin(), workers_.end(),
                           [self](const std::unique_ptr<worker_record>& r) { return r.get() == self; });
    if (it != workers_.end()) {
        if ((*it)->thread.joinable()) (*it)->thread.detach();
        workers_.erase(it);
    }
    --worker_count_;
    worker_left_.notify_all();
}

void worker_threadpool::enter_blocked() {
    std::lock_guard lock(mutex_);
    --busy_;
    ++blocked_;
    try {
        grow_if_needed();
    } catch (const std::exception&) {
        // Already logged; the waiting worker still waits, the tasks stay queued for the others.
    }
}

void worker_threadpool::leave_blocked() {
    std::lock_guard lock(mutex_);
    --blocked_;
    ++busy_;
}

worker_threadpool::blocking_scope::blocking_scope(worker_threadpool& pool) noexcept : pool_(nullptr) {
    if (current_worker.pool != &pool) return;
    pool_ = &pool;
    if (current_worker.blocking_depth++ == 0) pool.enter_blocked();
}

worker_threadpool::blocking_scope::~blocking_scope() {
    if (pool_ == nullptr) return;
    if (--current_worker.blocking_depth == 0) pool_->leave_blocked();
}

std::size_t worker_threadpool::worker_count() const {
    std::lock_guard lock(mutex_);
    return worker_count_;
}

std::size_t worker_threadpool::queued_count() const {
    std::lock_guard lock(mutex_);
    return task_count_;
}

std::size_t worker_threadpool::blocked_count() const {
    std::lock_guard lock(mutex_);
    return blocked_;
}

bool worker_threadpool::is_worker_thread() const noexcept { return current_worker.pool == this; }

}  // namespace qor
