/*
 * Turns JSON values into whole numbers by branching on how the library stored them, so that a
 * range check comes before each narrowing cast. The 32-bit readers share one template that pulls a
 * value outside the range to the nearest limit, while the 64-bit reader refuses it with an error.
 */
#include "file_management/json/json_number.h"

#include <cmath>
#include <limits>
#include <string>

namespace qor {
namespace {

using json = nlohmann::json;

template <class T>
T saturating(const json& value) {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    switch (value.type()) {
        case json::value_t::boolean:
            return value.get<bool>() ? T{1} : T{0};
        case json::value_t::number_unsigned: {
            const auto v = value.get<std::uint64_t>();
            // Compared in 64 bits before narrowing: 5000000000 gives 4294967295 for an unsigned
            // target, where a bare cast would wrap to 705032704.
            return v > static_cast<std::uint64_t>(hi) ? hi : static_cast<T>(v);
        }
        case json::value_t::number_integer: {
            const auto v = value.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(lo)) return lo;
            if (v > static_cast<std::int64_t>(hi)) return hi;
            return static_cast<T>(v);
        }
        case json::value_t::number_float: {
            const double d = std::trunc(value.get<double>());
            // NaN would fail both comparisons below and reach the cast, which is undefined for it.
            // Infinities are caught by the limits.
            if (std::isnan(d)) return T{0};
            // Both limits of a 32-bit type are exact in a double.
            if (d <= static_cast<double>(lo)) return lo;
            if (d >= static_cast<double>(hi)) return hi;
            return static_cast<T>(d);
        }
        default:
            throw_not_a_number(value);
    }
}

}  // namespace

void throw_not_a_number(const nlohmann::json& value) {
    throw json::type_error::create(302, "type must be number, but is " + std::string(value.type_name()), &value);
}

std::uint64_t checked_uint64(const nlohmann::json& value) {
    switch (value.type()) {
        case json::value_t::number_unsigned:
            return value.get<std::uint64_t>();
        case json::value_t::number_integer: {
            const auto v = value.get<std::int64_t>();
            // A number set from a signed C++ value is stored as signed even when it is not
            // negative, so it is accepted here.
            if (v >= 0) return static_cast<std::uint64_t>(v);
            break;
        }
        case json::value_t::number_float: {
            const double d = std::trunc(value.get<double>());
            // 2^64 is exact in a double; every whole double below it converts exactly.
            constexpr double limit = 18446744073709551616.0;
            // -0.5 truncates to -0.0, which passes and reads as 0. NaN fails the test and goes to
            // the range error.
            if (d >= 0.0 && d < limit) return static_cast<std::uint64_t>(d);
            break;
        }
        default:
            throw_not_a_number(value);
    }
    throw json::type_error::create(302, "number out of range for an unsigned 64-bit integer: " + value.dump(), &value);
}

std::int32_t saturating_int32(const nlohmann::json& value) { return saturating<std::int32_t>(value); }

std::uint32_t saturating_uint32(const nlohmann::json& value) { return saturating<std::uint32_t>(value); }

}  // namespace qor
