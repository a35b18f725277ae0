#pragma once
// The axis half of a curve: frequencies in Hz or times in seconds, ascending.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qor {

enum CINDX_DOMAIN : std::int32_t {
    CINDX_FREQUENCY = 0,  // x in Hz
    CINDX_TIME = 1,       // x in seconds
};

struct CIndexVector {
    CINDX_DOMAIN domain = CINDX_FREQUENCY;
    std::vector<double> x;

    CIndexVector() = default;
    // Copies n values from x, or makes n zeros when x is null.
    CIndexVector(std::size_t n, CINDX_DOMAIN domain, const double* x);
    CIndexVector(CINDX_DOMAIN domain, std::vector<double>&& x);

    std::size_t size() const { return x.size(); }

    // The lower neighbour of v: the last point not above v; 0 for an empty axis or v below
    // the first point, the last index when no point is above v.
    std::size_t GetClosestIndex(double v) const;
};

}  // namespace qor
