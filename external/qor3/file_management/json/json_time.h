#pragma once
// Times in JSON files are whole milliseconds since the Unix epoch; the program keeps them as
// microseconds.

#include <chrono>

#include <nlohmann/json_fwd.hpp>

namespace qor {

using microsecond_time = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// The current time, as the program keeps times.
microsecond_time microsecond_now();

// Any number of milliseconds, truncated toward zero and held to what a microsecond count in
// 64 bits can represent; anything else is the library's type error 302 "type must be number".
microsecond_time time_from_json_ms(const nlohmann::json& j);
// The microsecond count divided by 1000, truncated toward zero.
long long time_to_json_ms(microsecond_time t);

}  // namespace qor
