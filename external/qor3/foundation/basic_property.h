#pragma once
// Observable values: a property watches a value held elsewhere (or, when stored, by itself) and
// calls its monitors, synchronously and in the order they were added, whenever the value really
// changes through it. Properties are used from one thread at a time and are never copied or
// moved, because monitors of other objects capture their address.

#include <cmath>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qor {

// The range of a numeric setting.
template <class T>
struct value_descriptor_t {
    T minimum{};
    T maximum{};
    T step{};

    bool operator==(const value_descriptor_t&) const = default;
};

template <class T>
class basic_property {
public:
    using value_type = T;
    using monitor_t = std::function<void(T)>;

    explicit basic_property(T* value) noexcept : value_(value) {}
    basic_property(const basic_property&) = delete;
    basic_property& operator=(const basic_property&) = delete;
    basic_property(basic_property&&) = delete;
    basic_property& operator=(basic_property&&) = delete;
    virtual ~basic_property() = default;

    void add_monitor(monitor_t&& monitor) { monitors_.push_back(std::move(monitor)); }

    // Follow later changes and start from the current value in one step.
    T add_monitor_and_get(monitor_t&& monitor) {
        add_monitor(std::move(monitor));
        return get();
    }

    T get() const { return *value_; }

    // Calls the monitors present when the pass starts; each gets a fresh copy of the value as it
    // is at its turn, so a monitor that changes the value is seen by the later ones. A monitor
    // may add monitors: they are kept (the list never moves its elements) and called from the
    // next pass on. An empty monitor throws std::bad_function_call.
    void notify() {
        const std::size_t count = monitors_.size();
        for (std::size_t i = 0; i < count; ++i) {
            monitors_[i](T(*value_));
        }
    }

    // Assigns and notifies only when the value differs; a double that is NaN always differs.
    bool set(T const& v) {
        if (!differs(*value_, v)) return false;
        *value_ = v;
        notify();
        return true;
    }

protected:
    static bool differs(T const& current, T const& next) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(current)) return true;
        }
        return current != next;
    }

    T* value_;
    std::deque<monitor_t> monitors_;
};

// A property that owns its value.
template <class T>
class stored_basic_property : public basic_property<T> {
public:
    explicit stored_basic_property(T const& initial) : basic_property<T>(&storage_), storage_(initial) {}
    explicit stored_basic_property(T&& initial = T{}) : basic_property<T>(&storage_), storage_(std::move(initial)) {}

    // Assigns without comparing, then notifies.
    void set_and_notify(T v) {
        storage_ = std::move(v);
        this->notify();
    }

private:
    T storage_;
};

}  // namespace qor
