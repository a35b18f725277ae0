#pragma once
// The base of every calculation step. A calculator is built on the spot from the pool, a logger,
// the model's capabilities and the document's measurement context, is called with data the
// caller owns, and is thrown away; it keeps nothing but the futures of the tasks it posted.
//
// The rule every calculator keeps: it never returns, and never lets an exception leave, while a
// task it posted can still read its inputs, write its result or use the calculator. The waiters
// enforce it: they wait in their destructors, and each is declared after whatever its tasks use.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc/measurement_context.h"
#include "calc/target_capabilities.h"
#include "foundation/dictionary.h"
#include "foundation/worker_threadpool.h"
#include "foundation/worker_threadpool_waiter.h"
#include "logging/local_logger.h"

namespace qor::calculations {

struct calculator_base_args {
    worker_threadpool& pool;
    qor::mini_pals::logging::LocalLogger const& logger;
    target_capabilities const& capabilities;
    measurement_context const& context;
};

class calculator_base {
public:
    explicit calculator_base(calculator_base_args args)
        : waiter(args.pool), logger(args.logger), capabilities(args.capabilities), context(args.context) {}
    calculator_base(const calculator_base&) = delete;
    calculator_base& operator=(const calculator_base&) = delete;

    // The four references, for building another calculator on the same pool and data.
    calculator_base_args args() const { return {waiter.pool(), logger, capabilities, context}; }
    worker_threadpool& pool() const { return waiter.pool(); }

protected:
    // Destroying the waiter waits for every void task this calculator posted.
    ~calculator_base() = default;

    // Posts a task that builds a fresh F and calls it with the arguments; lvalue arguments stay
    // references (the task writes its result through them), rvalues are moved into the task.
    // Its failure is not reported: the value it should have written keeps what it held.
    template <class F, class... Args>
    void chain_helper(Args&&... call_args) {
        waiter.push_back(pool().chain(
            [a = args(), packed = std::tuple<Args...>(std::forward<Args>(call_args)...)](worker_threadpool&) mutable {
                F step(a);
                std::apply([&step](auto&&... xs) { step(std::forward<decltype(xs)>(xs)...); }, packed);
            }));
    }

    // Posts a task that builds a fresh F and returns F(args...); its future goes into results, a
    // waiter the caller made on the same pool for this one fan-out.
    template <class F, class R, class... Args>
    void chain_on(worker_threadpool_waiter<R>& results, Args&&... call_args) {
        results.push_back(pool().chain_rt(
            [a = args(), packed = std::tuple<Args...>(std::forward<Args>(call_args)...)](worker_threadpool&) mutable -> R {
                F step(a);
                return std::apply([&step](auto&&... xs) -> R { return step(std::forward<decltype(xs)>(xs)...); },
                                  packed);
            }));
    }

    // The fan-out over a table: post(results, key, value) is called in the calling thread for each
    // entry in order; it looks up what the entry needs and posts one task with chain_on. The
    // result has the input's keys in the input's order, whatever order the tasks finished in. The
    // first failure in posting order is rethrown, but only after every posted task has finished.
    template <class R, class K, class V, class Post>
    dictionary<K, R> chain_on_each_with(const dictionary<K, V>& input, Post&& post) {
        worker_threadpool_waiter<R> results(pool());
        for (const auto& [key, value] : input) post(results, key, value);
        std::vector<R> values = results.get_results();
        dictionary<K, R> output;
        std::size_t i = 0;
        for (const auto& entry : input) output.insert({entry.first, std::move(values[i++])});
        return output;
    }

    // The common form: each task runs F(value, extra..., key), with the same extra arguments
    // (references to the caller's data) for every entry.
    template <class F, class R, class K, class V, class... Extra>
    dictionary<K, R> chain_on_each(const dictionary<K, V>& input, Extra&... extra) {
        return chain_on_each_with<R>(input, [this, &extra...](worker_threadpool_waiter<R>& results, const K& key,
                                                              const V& value) {
            chain_on<F>(results, value, extra..., key);
        });
    }

    worker_threadpool_waiter<void> waiter;
    qor::mini_pals::logging::LocalLogger const& logger;
    target_capabilities const& capabilities;
    measurement_context const& context;
};

}  // namespace qor::calculations
