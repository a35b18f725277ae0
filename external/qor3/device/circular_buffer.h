#pragma once
// A fixed ring of N slots holding at most N - 1 elements (one slot stays free to tell full
// from empty). Never grows.

#include <array>
#include <cstddef>
#include <utility>

namespace qor {

template <class T, std::size_t N>
class circular_buffer {
    static_assert(N >= 2);

public:
    bool empty() const { return read_ == write_; }
    bool full() const { return next(write_) == read_; }
    std::size_t size() const { return (write_ + N - read_) % N; }
    static constexpr std::size_t capacity() { return N - 1; }

    // Pushes; when full, the oldest element is dropped first and true is returned.
    bool push(T value) {
        bool dropped = false;
        if (full()) {
            slots_[read_] = T{};
            read_ = next(read_);
            dropped = true;
        }
        slots_[write_] = std::move(value);
        write_ = next(write_);
        return dropped;
    }
    // Oldest first; the ring must not be empty.
    T pop() {
        T value = std::move(slots_[read_]);
        slots_[read_] = T{};
        read_ = next(read_);
        return value;
    }
    void clear() {
        while (!empty()) {
            pop();
        }
    }

private:
    static std::size_t next(std::size_t i) { return (i + 1) % N; }

    std::array<T, N> slots_{};
    std::size_t read_ = 0;
    std::size_t write_ = 0;
};

}  // namespace qor
