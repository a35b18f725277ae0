#pragma once
// Device-supplied names and serials on their way to the screen, the log or a document: bytes
// that are not UTF-8 become U+FFFD and control characters are dropped, so that the JSON writer
// and the log never meet invalid text. The raw bytes stay as they are for matching and
// connecting.

#include <string>
#include <string_view>

namespace qor {

std::string display_text(std::string_view raw);

}  // namespace qor
