#pragma once
// Callbacks an attempt may have been given empty: an empty one is simply not delivered.

#include <functional>
#include <utility>

#include "procedures/dispatcher.h"

namespace qor::discovery_detail {

template <class F, class... Args>
void post_if_set(dispatcher_t* dispatcher, const F& f, Args&&... args) {
    if (f) {
        dispatch_async(dispatcher, f, std::forward<Args>(args)...);
    }
}

template <class F, class... Args>
void run_if_set(dispatcher_t* dispatcher, const F& f, Args&&... args) {
    if (f) {
        dispatch_sync(dispatcher, f, std::forward<Args>(args)...);
    }
}

}  // namespace qor::discovery_detail
