#pragma once
// Text that comes from outside the program (device names and replies, names found on the
// network, USB or Bluetooth LE, contents of files) as it may go into a log record. The log is
// what users send with a support request: a line break in such text must not start a record
// of its own, nor may other control characters hide in one.

#include <string>
#include <string_view>

namespace qor::mini_pals::logging {

// `text` with every control character written as an escape ("\n", "\r", "\t", otherwise
// "\xHH"; U+0080 to U+009F and the line and paragraph separators as "\uHHHH") and every
// backslash doubled, so the escaped form reads back unambiguously. All other bytes pass
// unchanged.
std::string outside_text(std::string_view text);

}  // namespace qor::mini_pals::logging
