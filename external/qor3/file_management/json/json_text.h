#pragma once
// The one way documents and settings turn JSON into text: compact, keys in ascending order,
// and never a number the reader could not read back. The JSON library would write NaN and
// infinities as null, which its reader then refuses, so such a value is refused here instead.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace qor {

class json_write_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws json_write_error naming the member (a JSON pointer such as "/curves/3/value") that holds a
// non-finite number, and the library's own type_error for text that is not valid UTF-8.
std::string to_json_text(const nlohmann::json& value);

}  // namespace qor
