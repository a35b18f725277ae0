#pragma once
// Debounced recalculation behind a row. Every change of the row's value asks for a run on the
// worker pool (runs never overlap; a burst before a run is one run, changes during a run one more,
// see qor::debounce_handler). A run does not read the bound field on the pool, where the GUI
// thread may be writing it: it takes the value on the GUI thread, through the main-thread context,
// and then recalculates with that copy on the pool. The run holds the row's storage only weakly,
// and only while on the GUI thread, so a run whose row is gone ends without effect, and a storage
// is never released on the pool.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "foundation/bindings.h"
#include "foundation/debounce_handler.h"
#include "foundation/worker_threadpool.h"
#include "ui/qml_types/context.h"

namespace qor3_qml_cpp {

// Runs `take` on the GUI thread and hands its result to the calling pool thread; empty when
// `take` finds nothing to take (its model is gone) or there is no GUI thread to run it on any
// more (the main-thread context is gone or shut down: the application is going).
template <class T, class Take>
std::optional<T> take_on_gui_thread(Take&& take) {
    if (!context::main_thread) return std::nullopt;
    try {
        return context::main_thread->run_sync_rt<std::optional<T>>(std::function<std::optional<T>()>(take));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// A debounced recalculation whose input is a snapshot taken on the GUI thread: each run asks
// take() there (std::optional<T>; empty: nothing to do) and then calls pass(T) on the pool. The
// returned trigger may be called from any thread.
template <class T, class Take, class Pass>
std::function<void()> make_snapshot_trigger(qor::worker_threadpool& pool, Take take, Pass pass) {
    return qor::make_debounce_handler(pool, [take = std::move(take), pass = std::move(pass)]() mutable {
        std::optional<T> now = take_on_gui_thread<T>(take);
        if (now) pass(std::move(*now));
    });
}

// Storage is a basic_storage or mapping_storage (anything with a `binding` that has a `value`);
// on_change(value) runs on a pool thread. Attach on the GUI thread, while the storage is alive.
template <class Storage, class F>
void attach_changed_handler(const std::shared_ptr<Storage>& storage, qor::worker_threadpool& pool, F&& on_change) {
    using B = std::remove_reference_t<decltype(storage->binding)>;
    using T = typename std::remove_reference_t<decltype(storage->binding.value)>::value_type;
    auto run = [row = std::weak_ptr<Storage>(storage), fn = std::forward<F>(on_change)]() mutable {
        std::optional<T> now = take_on_gui_thread<T>([row]() -> std::optional<T> {
            const auto held = row.lock();
            if (!held) return std::nullopt;
            return held->binding.value.get();
        });
        if (now) fn(std::move(*now));
    };
    storage->binding.value.add_monitor(qor::base_binding<B>::template make_debounce_handler<T>(pool, std::move(run)));
}

template <class Storage, class F>
void attach_changed_handler(const std::weak_ptr<Storage>& storage, qor::worker_threadpool& pool, F&& on_change) {
    attach_changed_handler(storage.lock(), pool, std::forward<F>(on_change));
}

}  // namespace qor3_qml_cpp
