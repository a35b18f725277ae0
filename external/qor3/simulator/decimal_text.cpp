#include "simulator/decimal_text.h"

#include <charconv>
#include <system_error>

namespace qor::device_shim {

std::optional<std::uint32_t> parse_unsigned_32(std::string_view text) noexcept {
    // from_chars alone would accept nothing else than digits too, but a leading '-' is refused
    // explicitly rather than relying on how unsigned parsing treats it.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace qor::device_shim
