#pragma once
// Bindings bundle the properties that one settings row needs (value, range, choices). An
// editable binding can carry debounced change handlers that recalculate on the worker pool; a
// binding waits for its handlers' runs before it goes, since they read its value.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/basic_property.h"
#include "foundation/basic_property_shim.h"
#include "foundation/debounce_handler.h"
#include "foundation/worker_threadpool.h"

namespace qor {

template <class B>
class base_binding {
public:
    base_binding() = default;
    base_binding(const base_binding&) = delete;
    base_binding& operator=(const base_binding&) = delete;

    // on_change is later called on a pool thread with the value current at the time of the run.
    template <class G>
    void set_changed_handler(worker_threadpool& pool, G&& on_change) {
        using T = typename std::remove_reference_t<decltype(self().value)>::value_type;
        auto handler = [this, fn = std::forward<G>(on_change)]() mutable { fn(self().value.get()); };
        auto [monitor, handle] = make_handler_and_monitor<T>(pool, std::move(handler));
        running_.push_back([handle = std::move(handle)] { handle->wait_idle(); });
        self().value.add_monitor(std::move(monitor));
    }

    // A monitor that holds a shared debounce handler and records one change on it; the value it
    // is called with is ignored (the run reads the value current then).
    template <class T, class F>
    static std::function<void(T)> make_debounce_handler(worker_threadpool& pool, F&& handler) {
        return make_handler_and_monitor<T>(pool, std::forward<F>(handler)).first;
    }

    // Waits until no run of this binding's handlers is posted or running.
    void wait_for_changed_handlers() {
        for (auto& wait : running_) wait();
    }

protected:
    ~base_binding() = default;

private:
    template <class T, class F>
    static auto make_handler_and_monitor(worker_threadpool& pool, F&& handler) {
        using H = debounce_handler<std::decay_t<F>>;
        auto shared = std::make_shared<H>(pool, std::forward<F>(handler));
        std::function<void(T)> monitor = [shared](T) { H::value_changed(shared); };
        return std::make_pair(std::move(monitor), std::move(shared));
    }

    B& self() { return static_cast<B&>(*this); }

    std::vector<std::function<void()>> running_;
};

// A value over the caller's field.
template <class T>
struct binding : base_binding<binding<T>> {
    explicit binding(T* field) : value(field) {}
    ~binding() { this->wait_for_changed_handlers(); }

    basic_property<T> value;
};

// A numeric value over the caller's field and its allowed range. The provider gives the range as
// it should be now (by default the first one); whoever changes what the range depends on asks it
// again with refresh_range().
template <class T>
struct range_binding : base_binding<range_binding<T>> {
    using provider_t = std::function<value_descriptor_t<T>()>;

    template <class U>
    range_binding(T* field, value_descriptor_t<U> r) : range_binding(field, r, provider_t{}) {}
    template <class U>
    range_binding(T* field, value_descriptor_t<U> r, provider_t provider)
        : value(field),
          range(value_descriptor_t<T>{static_cast<T>(r.minimum), static_cast<T>(r.maximum), static_cast<T>(r.step)}),
          range_provider(provider ? std::move(provider) : provider_t([initial = range.get()] { return initial; })) {}
    ~range_binding() { this->wait_for_changed_handlers(); }

    // Notifies only a range that differs.
    void refresh_range() { range.set(range_provider()); }

    basic_property<T> value;
    stored_basic_property<value_descriptor_t<T>> range;
    provider_t range_provider;
};

// A value chosen from a list, with the list and the index of the value in it. The provider gives
// the list as it should be now (by default the first one); refresh_choices() asks it again.
template <class T>
struct selector_binding : base_binding<selector_binding<T>> {
    using provider_t = std::function<std::vector<T>()>;

    selector_binding(T* field, std::vector<T>&& allowed) : selector_binding(field, std::move(allowed), provider_t{}) {}
    selector_binding(T* field, std::vector<T>&& allowed, provider_t provider)
        : value(field),
          choices(std::move(allowed)),
          index(value, choices),
          choice_provider(provider ? std::move(provider) : provider_t([initial = choices.get()] { return initial; })) {}
    ~selector_binding() { this->wait_for_changed_handlers(); }

    // Notifies only a list that differs. The index then follows the value into the new list: the
    // value's monitors hear it again (the shim alone would keep the old position until the next
    // change, showing another choice than the value holds).
    void refresh_choices() {
        if (choices.set(choice_provider())) value.notify();
    }

    basic_property<T> value;
    stored_basic_property<std::vector<T>> choices;
    basic_property_shim<T> index;
    provider_t choice_provider;
};

// A text shown but not edited, with the provider that tells it as it should be now (by default
// the first text); refresh() asks it again.
template <class T>
struct readonly_binding {
    using provider_t = std::function<T()>;

    explicit readonly_binding(T initial = T{}) : readonly_binding(std::move(initial), provider_t{}) {}
    readonly_binding(T initial, provider_t provider)
        : value(std::move(initial)),
          provider(provider ? std::move(provider) : provider_t([first = value.get()] { return first; })) {}
    readonly_binding(const readonly_binding&) = delete;
    readonly_binding& operator=(const readonly_binding&) = delete;

    // Notifies only a text that differs.
    void refresh() { value.set(provider()); }

    stored_basic_property<T> value;
    provider_t provider;
};

struct bind_helper {
    template <class T>
    static selector_binding<T> bind_selector(T* field, std::vector<T>&& allowed) {
        return selector_binding<T>(field, std::move(allowed));
    }
    // The first list is the provider's.
    template <class T>
    static selector_binding<T> bind_selector(T* field, typename selector_binding<T>::provider_t provider) {
        auto first = provider();
        return selector_binding<T>(field, std::move(first), std::move(provider));
    }
};

}  // namespace qor
