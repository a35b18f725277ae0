#pragma once
// The executor through which the core calls back into the application: the application
// implements dispatcher_t with its dispatcher queue; procedures call only dispatch_async and
// dispatch_sync.

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qor {

class dispatcher_t {
public:
    virtual ~dispatcher_t() = default;
    // Runs the function on the dispatcher's thread and returns after it has run. Never called
    // on the dispatcher's own thread.
    virtual void sync_impl(std::function<void()>&& f) = 0;
    // Queues the function and returns (runs it at once when called on the dispatcher's thread).
    virtual void async_impl(std::function<void()>&& f) = 0;
    // Runs queued functions on the caller's thread until the predicate holds.
    virtual void run_until(std::function<bool()> predicate) = 0;
};

template <class F, class... Args>
void dispatch_async_impl(dispatcher_t* dispatcher, F&& f, Args&&... args) {
    using function_t = std::decay_t<F>;
    if constexpr ((std::is_copy_constructible_v<std::decay_t<Args>> && ...)) {
        dispatcher->async_impl([f = function_t(std::forward<F>(f)),
                                ... a = std::decay_t<Args>(std::forward<Args>(args))]() mutable { f(a...); });
    } else {
        // Move-only arguments travel in one shared tuple, so that the task stays copyable.
        auto packed = std::make_shared<std::tuple<std::decay_t<Args>...>>(std::forward<Args>(args)...);
        dispatcher->async_impl([f = function_t(std::forward<F>(f)), packed]() mutable {
            std::apply([&f](auto&... a) { f(std::move(a)...); }, *packed);
        });
    }
}

template <class F, class... Args>
void dispatch_async(dispatcher_t* dispatcher, F&& f, Args&&... args) {
    dispatch_async_impl(dispatcher, std::forward<F>(f), std::forward<Args>(args)...);
}

template <class F, class... Args>
void dispatch_sync(dispatcher_t* dispatcher, F&& f, Args&&... args) {
    // The caller waits until the call has run, so references are enough.
    dispatcher->sync_impl([&f, &args...] { f(args...); });
}

}  // namespace qor
