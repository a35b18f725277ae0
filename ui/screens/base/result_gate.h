#pragma once
// A call handed to the GUI thread by a procedure's thread that must wait until the GUI thread has
// taken it (a curve copied before the procedure reuses it), and that must stop waiting once the
// screen lets the procedure go.

#include <QThread>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "ui/qml_types/context.h"

namespace qor3_qml_cpp {

// A result is handed over synchronously: the run's thread waits until the GUI thread has copied
// the curve. Once the screen lets the run go (leaving the step, or the application closing with
// no event loop left to take the call), the gate closes and the waiting thread goes on, so that
// releasing the run, which waits for its thread, cannot wait for ever. Opening, running and
// closing all happen on the GUI thread, so a call never runs after its caller stopped waiting.
struct result_gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;

    static void run(std::shared_ptr<result_gate> const& gate, std::function<void()> const& call) {
        if (QThread::currentThread() == context::main_thread->thread()) {
            context::main_thread->run_sync([&] {
                if (!gate->is_closed()) {
                    call();
                }
            });
            return;
        }
        // Done when the posted call has run or has been dropped unrun (a context shut down).
        struct marker {
            std::shared_ptr<result_gate> gate;
            std::shared_ptr<bool> done;
            marker(std::shared_ptr<result_gate> g, std::shared_ptr<bool> d) : gate(std::move(g)), done(std::move(d)) {}
            marker(const marker&) = delete;
            marker& operator=(const marker&) = delete;
            ~marker() {
                std::lock_guard lock(gate->mutex);
                *done = true;
                gate->changed.notify_all();
            }
        };
        auto done = std::make_shared<bool>(false);
        auto mark = std::make_shared<marker>(gate, done);
        context::main_thread->run([gate, mark = std::move(mark), &call]() mutable {
            if (!gate->is_closed()) {
                call();
            }
            mark.reset();
        });
        std::unique_lock lock(gate->mutex);
        gate->changed.wait(lock, [&] { return *done || gate->closed; });
    }
    bool is_closed() {
        std::lock_guard lock(mutex);
        return closed;
    }
    void close() {
        std::lock_guard lock(mutex);
        closed = true;
        changed.notify_all();
    }
};

}  // namespace qor3_qml_cpp
