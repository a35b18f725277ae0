/*
 * Builds an axis by copying, zero-filling or taking over values, and searches it by bisection.
 */
#include "dsp/index_vector.h"

#include <algorithm>

namespace qor {

CIndexVector::CIndexVector(std::size_t n, CINDX_DOMAIN d, const double* values)
    : domain(d), x(values ? std::vector<double>(values, values + n) : std::vector<double>(n, 0.0)) {}

CIndexVector::CIndexVector(CINDX_DOMAIN d, std::vector<double>&& values)
    : domain(d), x(std::move(values)) {}

std::size_t CIndexVector::GetClosestIndex(double v) const {
    // For {10, 20, 20, 30} and v = 20 this finds index 3, so the last duplicate, 2, is returned.
    auto above = std::upper_bound(x.begin(), x.end(), v);
    if (above == x.begin()) return 0;
    return static_cast<std::size_t>(above - x.begin()) - 1;
}

}  // namespace qor
