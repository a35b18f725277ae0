/*
 * Converts between millisecond numbers in JSON and the program's microsecond times, limiting what
 * is read so that the scaling by 1000 cannot overflow.
 */
#include "file_management/json/json_time.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "file_management/json/json_number.h"

namespace qor {

microsecond_time microsecond_now() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

microsecond_time time_from_json_ms(const nlohmann::json& j) {
    if (!j.is_number()) {
        throw_not_a_number(j);
    }
    // The largest count whose product with 1000 still fits: 9223372036854775.
    constexpr std::int64_t max_ms = std::numeric_limits<std::int64_t>::max() / 1000;
    std::int64_t ms = 0;
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        ms = u > static_cast<std::uint64_t>(max_ms) ? max_ms : static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        ms = j.get<std::int64_t>();
    } else {
        const double d = std::trunc(j.get<double>());
        // Compared before the cast, since converting a double beyond 64 bits is undefined; 1e20
        // becomes max_ms.
        ms = d >= static_cast<double>(max_ms)    ? max_ms
             : d <= -static_cast<double>(max_ms) ? -max_ms
                                                 : static_cast<std::int64_t>(d);
    }
    // Signed integers get their limits only here; the other two branches are already within them.
    ms = ms > max_ms ? max_ms : (ms < -max_ms ? -max_ms : ms);
    return microsecond_time(std::chrono::microseconds(ms * 1000));
}

long long time_to_json_ms(microsecond_time t) { return static_cast<long long>(t.time_since_epoch().count() / 1000); }

}  // namespace qor
