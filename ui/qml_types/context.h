#pragma once
// The main-thread context: runs functions on the Qt main (GUI) thread in arrival order. Every
// core callback that reaches a QML-facing object comes through here, usually wrapped by one of
// the shims, which any thread may call.

#include <QObject>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qor3_qml_cpp {

class context : public QObject {
    Q_OBJECT

public:
    context();
    ~context() override;

    context(const context&) = delete;
    context& operator=(const context&) = delete;

    // The process's one context; installed and removed by the back-end initializer.
    static std::unique_ptr<context> main_thread;

    // Posts the function to the GUI thread; never runs it before returning, also on the GUI
    // thread. Dropped once the context has been shut down.
    void run(std::function<void()>&& f);
    // Returns after the function has run on the GUI thread (at once on the GUI thread itself,
    // after everything queued before it). What the function throws is written to the warning
    // output, not passed on. Returns unrun after shutdown, or when shutdown drops the function.
    void run_sync(std::function<void()>&& f);
    // As run_sync, with the function's result or exception handed back to the caller; after
    // shutdown, or when shutdown drops the function, std::runtime_error.
    template <class T>
    T run_sync_rt(std::function<T()>&& f);
    // Final: stops accepting work and drops everything queued, unrun.
    void shutdown();

    // Posts the call with copies of its arguments.
    template <class F>
    auto shim(F f);
    template <class M, class O>
    auto shim(M member, O object);
    // Runs the call on the GUI thread and waits; the arguments are passed by reference.
    template <class M, class O>
    auto shim_sync(M member, O object);
    // For move-only arguments: they travel in one shared holder and are moved into the call; a
    // dropped call frees them with the holder.
    template <class M, class O>
    auto shim_shared(M member, O object);
    // Like shim, with the argument types given: each argument is moved into the posted call and
    // moved out again into the member call.
    template <class... A, class M, class O>
    auto shim_args(M member, O object);

signals:
    void do_on_context();
    void do_on_context_queued();

public slots:
    // Runs queued functions until the queue is empty; may be entered again from inside (a
    // function calling run_sync on the GUI thread), continuing with the same queue.
    void doing_on_context();

private:
    // False once shut down, f then destroyed by the caller.
    bool enqueue(std::function<void()>& f);

    std::deque<std::function<void()>> queue_;
    std::mutex mutex_;
    bool accepting_ = true;
};

namespace context_detail {

[[noreturn]] void throw_shut_down();

// The promise of one waiting call: fulfilled when the call has run, or on destruction when the
// call was dropped, so that its caller never waits for ever.
template <class T>
struct waiter {
    std::promise<T> promise;
    bool done = false;
    ~waiter() {
        if (!done) {
            if constexpr (std::is_void_v<T>) {
                promise.set_value();
            } else {
                try {
                    throw_shut_down();
                } catch (...) {
                    promise.set_exception(std::current_exception());
                }
            }
        }
    }
};

}  // namespace context_detail

template <class T>
T context::run_sync_rt(std::function<T()>&& f) {
    auto w = std::make_shared<context_detail::waiter<T>>();
    auto result = w->promise.get_future();
    std::function<void()> call = [w, fn = std::move(f)] {
        try {
            if constexpr (std::is_void_v<T>) {
                fn();
                w->promise.set_value();
            } else {
                w->promise.set_value(fn());
            }
        } catch (...) {
            w->promise.set_exception(std::current_exception());
        }
        w->done = true;
    };
    if (!enqueue(call)) {
        w->done = true;
        call = nullptr;
        context_detail::throw_shut_down();
    }
    w.reset();
    emit do_on_context();
    return result.get();
}

template <class F>
auto context::shim(F f) {
    return [this, f = std::move(f)](auto&&... args) {
        run([f, ... a = std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))]() mutable {
            std::invoke(f, a...);
        });
    };
}

template <class M, class O>
auto context::shim(M member, O object) {
    return [this, member, object](auto&&... args) {
        run([member, object, ... a = std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))]() mutable {
            std::invoke(member, object, a...);
        });
    };
}

template <class M, class O>
auto context::shim_sync(M member, O object) {
    return [this, member, object](auto&&... args) {
        run_sync([&] { std::invoke(member, object, args...); });
    };
}

template <class M, class O>
auto context::shim_shared(M member, O object) {
    return [this, member, object](auto&&... args) {
        auto held = std::make_shared<std::tuple<O, std::decay_t<decltype(args)>...>>(
            object, std::forward<decltype(args)>(args)...);
        run([member, held] {
            std::apply([member](O& o, auto&... a) { std::invoke(member, o, std::move(a)...); }, *held);
        });
    };
}

template <class... A, class M, class O>
auto context::shim_args(M member, O object) {
    return [this, member, object](A... args) {
        run([member, object, ... a = std::move(args)]() mutable { std::invoke(member, object, std::move(a)...); });
    };
}

}  // namespace qor3_qml_cpp
