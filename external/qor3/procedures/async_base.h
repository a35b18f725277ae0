#pragma once
// The base templates of every procedure implementation: the token, the private pool, the
// end-of-task protocol and, for connected procedures, the error-and-wait protocol.

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "logging/local_logger.h"
#include "procedures/async_proc.h"
#include "procedures/basic_threadpool.h"
#include "procedures/connection_holder.h"
#include "procedures/dispatcher.h"
#include "procedures/progress_token.h"

namespace qor {

template <class P>
class async_base : public P {
public:
    async_base(dispatcher_t* d, std::size_t threads) : dispatcher(d), pool(threads) {}
    ~async_base() override {
        close_for_destruction();
        pool.wait_until_idle();
        on_paused = nullptr;
        on_canceled = nullptr;
    }

    bool cancel() override { return token.try_cancel(); }

protected:
    // Starts the task unless one is active; with no pool threads it runs here and now.
    // Once the procedure is being destroyed nothing starts: a start racing with the destructor
    // would otherwise queue a task that runs on a half-destroyed object.
    template <class Task>
    bool start_async_task(Task&& task) {
        std::unique_lock<std::mutex> lock(start_mutex_);
        if (closing_ || !token.try_start()) {
            return false;
        }
        if (pool.size() == 0) {
            // Run here, unlocked: the task may start the next one itself.
            lock.unlock();
            task();
            return true;
        }
        pool.post(std::function<void()>(std::forward<Task>(task)));
        return true;
    }

    // A task posted before this is waited for by the destructor; none is posted after it.
    void close_for_destruction() {
        std::lock_guard<std::mutex> lock(start_mutex_);
        closing_ = true;
    }

    // Puts the do-nothing hook back into the device engine (connected procedures).
    virtual void restore_cancel_hook() {}

    // Runs one task body with the common endings. `on_failure` receives any other exception
    // after the hook is restored and the token reset; it must post the procedure's own error.
    template <class Body, class OnFailure>
    void run_guarded(const mini_pals::logging::LocalLogger& log, Body&& body, OnFailure&& on_failure) {
        try {
            body();
        } catch (const progress_token::canceled&) {
            end_canceled();
        } catch (const progress_token::paused&) {
            end_paused();
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(log, "Task ended by an unexpected error: {}", e.what());
            restore_cancel_hook();
            token.reset();
            on_failure(std::string(e.what()));
        } catch (...) {
            QOR_LOG_ERROR(log, "Task ended by an unexpected error");
            restore_cancel_hook();
            token.reset();
            on_failure(std::string("unknown error"));
        }
    }

    // A completed task: the token goes idle before the result is posted, so a restart from
    // inside the result callback is taken.
    template <class F, class... Args>
    void end_completed(F&& result, Args&&... args) {
        restore_cancel_hook();
        token.reset();
        dispatch_async(dispatcher, std::forward<F>(result), std::forward<Args>(args)...);
    }

    void end_canceled() { end_with(on_canceled); }

    void end_paused() { end_with(on_paused ? on_paused : on_canceled); }

    // Ends the task with `ending` posted. The caller copies it before the token goes idle: from
    // then on a new start may replace the procedure's callbacks.
    void end_with(std::function<void()> ending) {
        restore_cancel_hook();
        token.reset();
        dispatch_async(dispatcher, std::move(ending));
    }

    // Part of every implementation's destructor, before its own members go.
    void stop_for_destruction(const mini_pals::logging::LocalLogger& log, const char* class_name) {
        close_for_destruction();
        if (token.try_cancel()) {
            QOR_LOG_ERROR(log, "May crash! managed to cancel a task that should have already canceled");
        }
        pool.wait_until_idle();
        QOR_LOG_INFO(log, "~{}()", class_name);
    }

    progress_token token;
    dispatcher_t* dispatcher;
    basic_threadpool pool;
    std::function<void()> on_canceled;
    std::function<void()> on_paused;

private:
    std::mutex start_mutex_;
    bool closing_ = false;
};

// A procedure whose errors carry more than the code declares `on_error_t`.
template <class P, class = void>
struct on_error_type {
    using type = std::function<void(typename P::err_t)>;
};
template <class P>
struct on_error_type<P, std::void_t<typename P::on_error_t>> {
    using type = typename P::on_error_t;
};

template <class P>
class connected_async_base : public async_base<P> {
public:
    using err_t = typename P::err_t;

    explicit connected_async_base(std::shared_ptr<connection_holder>&& holder)
        : async_base<P>(holder->dispatcher, 1), connection(std::move(holder)) {}
    ~connected_async_base() override { this->pool.wait_until_idle(); }

    void resume() override { this->token.resume(); }

protected:
    void restore_cancel_hook() override {
        if (connection && connection->engine) {
            connection->engine->set_cancel_hook({});
        }
    }

    // Hands the token's hook to the engine before the first device operation.
    void install_cancel_hook() {
        if (connection && connection->engine) {
            connection->engine->set_cancel_hook(this->token.make_hook());
        }
    }

    // Runs `show` (which posts what the user is to answer) and waits until the user resumes
    // (returns) or cancels or pauses (throws the token's tag). Only before commit.
    template <class Show>
    void wait_for_user(Show&& show) {
        auto wake = std::make_shared<std::promise<void>>();
        auto woken = std::make_shared<std::once_flag>();
        std::future<void> done = wake->get_future();
        this->token.pause_with_hook([wake, woken] { std::call_once(*woken, [&] { wake->set_value(); }); });
        std::forward<Show>(show)();
        done.wait();
        this->token.drop_hook();
    }

    // Posts the error and waits as wait_for_user does.
    template <class... Args>
    void report_error(err_t e, Args&&... args) {
        wait_for_user([&] { dispatch_async(this->dispatcher, on_error, e, std::forward<Args>(args)...); });
    }

    // Called from inside a catch block for an exception that is neither of the token's tags and
    // escaped a step of the task: logs it and reports `e` through the error protocol while the
    // task still runs, so that the user's retry or cancel reaches it; returns once resumed. After
    // the commit nobody can answer any more, so the exception goes on to the task's guard, which
    // ends the procedure.
    void report_failure(const mini_pals::logging::LocalLogger& log, const std::exception& failure, err_t e) {
        if (this->token.state() == progress_token::completing) {
            throw;
        }
        QOR_LOG_ERROR(log, "Task step failed: {}", failure.what());
        report_error(e);
    }

    // Logs `text` and reports `e` (with `args`) until, after the user resumed, a reconnect
    // succeeds.
    template <class... Args>
    void reconnect_until_back(const mini_pals::logging::LocalLogger& log, const char* text, err_t e,
                              const Args&... args) {
        do {
            QOR_LOG_ERROR(log, "{}", text);
            report_error(e, args...);
        } while (!connection->engine->reconnect());
    }

    // Sends `commands` until the device takes them, reconnecting after each failure as
    // reconnect_until_back does.
    template <class... Args>
    void execute_until_taken(command_generator* commands, const mini_pals::logging::LocalLogger& log,
                             const char* text, err_t e, const Args&... args) {
        while (!connection->engine->execute(commands)) {
            reconnect_until_back(log, text, e, args...);
        }
    }

    std::shared_ptr<connection_holder> connection;
    typename on_error_type<P>::type on_error;
};

template <class P>
class async_pauseable_base : public connected_async_base<P> {
public:
    using connected_async_base<P>::connected_async_base;
    void pause() override { this->token.request_pause(); }
};

}  // namespace qor
