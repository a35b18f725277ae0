/*
 * Turns the raw bytes of a USB string descriptor into a std::string, in one function without
 * state.
 */
#include "pals/common/usb/usb_string_descriptor.h"

namespace qor::mini_pals::discovery_and_connection {

std::string text_from_string_descriptor(std::uint8_t const* data, std::size_t transferred) {
    std::string text;
    if (data == nullptr || transferred < 2) return text;
    // Six bytes give two characters, read at 2 and 4; five bytes give the same two.
    const std::size_t characters = (transferred - 1) / 2;
    for (std::size_t i = 0; i < characters; ++i) {
        const std::size_t at = 2 + 2 * i;  // at most transferred - 1
        const char c = static_cast<char>(data[at]);
        if (c == '\0') break;
        text.push_back(c);
    }
    return text;
}

}  // namespace qor::mini_pals::discovery_and_connection
