#pragma once
// The callbacks a screen gives its core procedure: each is posted to the GUI thread and, once
// there, runs only when the screen has not let go of that procedure since it was made. A
// procedure that is destroyed still posts its ending; arriving after the screen was left, it
// must not move the application or touch the screen's models.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "ui/qml_types/context.h"

namespace qor3_qml_cpp {

class procedure_callbacks {
public:
    procedure_callbacks() = default;
    procedure_callbacks(const procedure_callbacks&) = delete;
    procedure_callbacks& operator=(const procedure_callbacks&) = delete;
    // A call still queued when the screen goes finds the count changed and does nothing.
    ~procedure_callbacks() { renew(); }

    // Everything made before is dropped from now on.
    void renew() { generation_->fetch_add(1); }

    // `object` must outlive every call (the screens live as long as the back-end).
    template <class O, class M>
    auto shim(O* object, M member) {
        const std::uint64_t made = generation_->load();
        return context::main_thread->shim([now = generation_, object, member, made](auto&... args) {
            if (made == now->load()) {
                std::invoke(member, object, args...);
            }
        });
    }

    // For a function of the screen's own rather than a member.
    template <class F>
    auto shim(F f) {
        const std::uint64_t made = generation_->load();
        return context::main_thread->shim([now = generation_, f = std::move(f), made](auto&... args) {
            if (made == now->load()) {
                f(args...);
            }
        });
    }

private:
    // Shared with every callback, so that it can still be read after the screen has gone. A task on
    // a pool thread makes callbacks while a forced exit may move the generation on.
    std::shared_ptr<std::atomic<std::uint64_t>> generation_ = std::make_shared<std::atomic<std::uint64_t>>(0);
};

}  // namespace qor3_qml_cpp
