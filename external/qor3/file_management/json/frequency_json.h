#pragma once
// Frequencies and frequency bands in JSON. A frequency is written as an unsigned integer (the
// JSON library does that for freq_t by itself); a band as {"first": Hz, "second": Hz}.

#include <nlohmann/json_fwd.hpp>

#include "foundation/frequency.h"

namespace qor {

// A number or boolean, or an object whose "underlying_value" member holds one (an older form).
// Floating-point values are truncated; every value is held to 0..4294967295. Anything else is
// the library's type error 302 "type must be number, but is ...".
freq_t freq_from_json(const nlohmann::json& j);

void to_json(nlohmann::json& j, const frequency_range_t& range);
// Both members required, numbers.
void from_json(const nlohmann::json& j, frequency_range_t& range);

}  // namespace qor
