#pragma once
// A response table's level between its rows, on a logarithmic frequency axis.

#include <cmath>
#include <vector>

#include "dsp/calibration/builtin_response_tables.h"

namespace qor::test {

inline double table_level(const std::vector<response_row>& rows, double f) {
    size_t i = 1;
    while (i + 1 < rows.size() && rows[i].frequency < f) ++i;
    const auto& lo = rows[i - 1];
    const auto& hi = rows[i];
    const double t = std::log(f / lo.frequency) / std::log(hi.frequency / lo.frequency);
    return lo.level + t * (hi.level - lo.level);
}

}  // namespace qor::test
