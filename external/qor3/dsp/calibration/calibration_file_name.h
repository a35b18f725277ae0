#pragma once
// The two numbers a calibration file's name carries (the microphone's serial number): they key
// the file's cipher and are repeated inside it.

#include <string_view>

namespace qor {

// "12345678.cal" gives (0, 12345678), "1234_5678.cal" gives (1234, 5678); false when the name
// carries no number at all (a number that cannot be read gives 0).
bool ParseFileName(std::string_view name, unsigned& first, unsigned& second);

}  // namespace qor
