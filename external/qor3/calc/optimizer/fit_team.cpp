#include "calc/optimizer/fit_team.h"

#include "calc/optimizer/handover.h"

namespace qor::optimizer_detail {

fit_team::fit_team(std::size_t helpers) : slots_(helpers) {
    threads_.reserve(helpers);
    try {
        for (std::size_t i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { helper_loop(i + 1); });
    } catch (...) {
        // A thread that cannot start leaves a smaller team. Its part number is never handed out:
        // the parts are as many as the threads that did start, and the later threads were never
        // tried.
    }
}

fit_team::~fit_team() {
    stop_.store(true);
    generation_.fetch_add(1);
    generation_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void fit_team::run_job(part_fn fn, void* context) {
    const std::size_t helpers = threads_.size();
    fn_.store(fn, std::memory_order_relaxed);
    context_.store(context, std::memory_order_relaxed);
    parts_.store(helpers + 1, std::memory_order_relaxed);
    // Sequentially consistent with the helpers' sleep: either a helper sees the new pass before it
    // sleeps, or this sees the sleeper and wakes it.
    const std::uint64_t generation = generation_.fetch_add(1) + 1;
    if (sleepers_.load() > 0) generation_.notify_all();
    fn(context, 0, helpers + 1);
    for (std::size_t h = 0; h < helpers; ++h) {
        helper_slot& slot = slots_[h];
        if (take(slot.taken, generation)) {
            fn(context, h + 1, helpers + 1);
            continue;
        }
        wait_until_equal(slot.finished, generation);
    }
}

void fit_team::helper_loop(std::size_t part) {
    helper_slot& slot = slots_[part - 1];
    // The pass cannot end, nor the next be set up, before this share is reported.
    serve(generation_, stop_, sleepers_, slot.taken, slot.finished, [this, part] {
        fn_.load(std::memory_order_relaxed)(context_.load(std::memory_order_relaxed), part,
                                            parts_.load(std::memory_order_relaxed));
    });
}

}  // namespace qor::optimizer_detail
