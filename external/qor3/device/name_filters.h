#pragma once
// Device-name filters: fit a user's text into the bytes a device stores and keep it from
// breaking the protocol. Lengths count bytes.

#include <cstddef>
#include <string>

namespace qor {

// Removes ';', '?' and the control characters (which would end, turn into a query or split a
// request), then: a text longer than max loses every blank and is cut to max bytes when still
// longer; trailing blanks are removed in every case.
std::string filter_string_name(std::string text, std::size_t max);
// Keeps only ASCII letters, digits, blank, '-', '.' and '/', then filter_string_name.
std::string filter_string_name_v2(std::string text, std::size_t max);
// Cuts to max bytes and writes each byte as two upper-case hexadecimal digits.
std::string filter_string_name_v3(std::string text, std::size_t max);

}  // namespace qor
