#pragma once
// Outside text that becomes part of a command. ';' ends a request, '?' turns it into a query,
// and NUL, CR, LF and the other control characters split or corrupt the device's framing, so
// such text could smuggle a second command onto the wire.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qor {

// The value holds a character that cannot be sent; the text never quotes the value, which
// may be a secret.
class command_value_refused : public std::invalid_argument {
public:
    command_value_refused()
        : std::invalid_argument("The value cannot be sent to the device: it holds ';', '?' or a control character") {}
};

bool is_unsafe_command_char(char c);
bool has_unsafe_command_chars(std::string_view text);
// The text without those characters (for names).
std::string strip_unsafe_command_chars(std::string_view text);
// The text unchanged, or command_value_refused (for passcodes).
std::string const& refuse_unsafe_command_chars(std::string const& text);

}  // namespace qor
