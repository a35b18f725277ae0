#pragma once
// A text buffer with 500 characters inside the object, growing on the heap beyond that.

#include <string_view>

#include <fmt/format.h>

namespace qor::mini_pals::logging {

class SimpleBuffer {
public:
    void clear() { buffer_.clear(); }
    std::string_view get() const { return {buffer_.data(), buffer_.size()}; }
    fmt::basic_memory_buffer<char, 500>& buffer() { return buffer_; }

private:
    fmt::basic_memory_buffer<char, 500> buffer_;
};

}  // namespace qor::mini_pals::logging
