#pragma once
// One thread beside a fit's own, for work the fit may need next and can start before it knows:
// the solve that a rejected trial step would ask for, worked out while the trial is judged. The
// job is started, the fit goes on, and then either waits for the job (a job the thread has not
// begun by then is run by the waiting thread itself, so a wait never hangs on a thread that is
// asleep or without a core) or drops it: a job not yet begun never runs, and one that is running
// is only waited for until it has read its inputs (it says so with inputs_read()), so the caller
// may change them while the job finishes into its own storage.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace qor::optimizer_detail {

class fit_side_thread {
public:
    fit_side_thread();
    ~fit_side_thread();
    fit_side_thread(const fit_side_thread&) = delete;
    fit_side_thread& operator=(const fit_side_thread&) = delete;

    // Whether the thread could be started; without it every job runs in wait().
    bool running() const { return thread_.joinable(); }

    // Starts job() (job must not throw, and must live until it has finished: until wait(), the
    // next start() or the destructor). A job still running from before is finished first.
    template <class F>
    void start(F& job) {
        start_job(&call<F>, &job);
    }
    // Returns once every job started has finished.
    void wait();
    // The started job's result is not needed: returns once the job will never run or has read its
    // inputs.
    void drop();
    // Called by the job once it no longer reads its inputs.
    void inputs_read();

private:
    using job_fn = void (*)(void*) noexcept;
    template <class F>
    static void call(void* job) noexcept {
        (*static_cast<F*>(job))();
    }

    void start_job(job_fn fn, void* context);
    void thread_loop();

    static constexpr std::size_t LINE = 64;
    // The job's description, then its generation; the generation the last job taken (by either
    // thread) and the last the side thread finished, on a line of their own.
    alignas(LINE) std::atomic<std::uint64_t> generation_{0};
    std::atomic<job_fn> fn_{nullptr};
    std::atomic<void*> context_{nullptr};
    std::atomic<bool> stop_{false};
    // The caller's own records: a job started and neither waited for nor dropped; a dropped job
    // the thread is still running (its generation, 0: none).
    bool pending_ = false;
    std::uint64_t outstanding_ = 0;
    alignas(LINE) std::atomic<std::uint64_t> taken_{0};
    std::atomic<std::uint64_t> finished_{0};
    std::atomic<std::uint64_t> inputs_read_{0};
    alignas(LINE) std::atomic<std::size_t> sleepers_{0};
    std::thread thread_;
};

}  // namespace qor::optimizer_detail
