/*
 * Received bytes gather in one buffer until a separator ends a line, which then waits in the ring
 * for pop_line. A caller either writes at free_space and calls commit with the count, or hands the
 * bytes to feed, which does both in a loop.
 */
#include "device/reply_framer.h"

#include <algorithm>
#include <cstring>

#include "logging/local_logger.h"

namespace qor {

namespace {
qor::mini_pals::logging::LocalLogger LOG_CH("connection_helper");

bool is_separator(char c) { return c == '\0' || c == '\n' || c == ';'; }
}  // namespace

void reply_framer::push(std::string line) {
    if (messages_.push(std::move(line))) {
        QOR_LOG_INFO(LOG_CH, "Warning: discarding oldest message in circular buffer");
    }
}

void reply_framer::commit(std::size_t n) {
    n = std::min(n, free_size());
    // Bytes before this point hold no separator, since the previous commit removed every finished
    // line. From "AB;CD", "AB" is queued and "CD" stays, with rx_length_ 2.
    const std::size_t scan_from = rx_length_;
    rx_length_ += n;
    std::size_t line_start = 0;
    for (std::size_t i = scan_from; i < rx_length_; ++i) {
        if (is_separator(rx_buffer_[i])) {
            push(std::string(rx_buffer_.data() + line_start, i - line_start));
            line_start = i + 1;
        }
    }
    if (line_start > 0) {
        std::memmove(rx_buffer_.data(), rx_buffer_.data() + line_start, rx_length_ - line_start);
        rx_length_ -= line_start;
    }
    // A full buffer without a separator is queued as one line, so free_size is never left at zero
    // and feed cannot loop forever.
    if (rx_length_ == buffer_size) {
        push(std::string(rx_buffer_.data(), buffer_size));
        rx_length_ = 0;
    }
}

void reply_framer::feed(const char* data, std::size_t n) {
    while (n > 0) {
        const std::size_t chunk = std::min(n, free_size());
        std::memcpy(free_space(), data, chunk);
        commit(chunk);
        data += chunk;
        n -= chunk;
    }
}

std::optional<std::string> reply_framer::pop_line() {
    if (messages_.empty()) {
        return std::nullopt;
    }
    return messages_.pop();
}

void reply_framer::clear() {
    messages_.clear();
    rx_length_ = 0;
}

}  // namespace qor
