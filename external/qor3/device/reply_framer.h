#pragma once
// Splits the received byte stream into reply lines at NUL, line feed and ";". Received bytes
// go into one fixed 2048-byte buffer, framed in place; lines wait in a fixed ring of 100
// slots (99 lines), the oldest dropped with a warning when a burst overflows it.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "device/circular_buffer.h"

namespace qor {

class reply_framer {
public:
    static constexpr std::size_t buffer_size = 2048;
    static constexpr std::size_t ring_slots = 100;

    // Where the next read may write, and how much; never zero.
    char* free_space() { return rx_buffer_.data() + rx_length_; }
    std::size_t free_size() const { return buffer_size - rx_length_; }
    // Frames `n` bytes just written at free_space().
    void commit(std::size_t n);
    // Copies bytes in and frames them (as many reads as the buffer needs).
    void feed(const char* data, std::size_t n);

    bool has_line() const { return !messages_.empty(); }
    std::optional<std::string> pop_line();
    std::size_t lines_waiting() const { return messages_.size(); }
    std::size_t bytes_waiting() const { return rx_length_; }
    void clear();

private:
    void push(std::string line);

    std::array<char, buffer_size> rx_buffer_{};
    circular_buffer<std::string, ring_slots> messages_;
    std::size_t rx_length_ = 0;
};

}  // namespace qor
