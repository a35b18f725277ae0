#pragma once
// The vector widths this machine runs, for tests that hold every kernel width to the same bits,
// and a guard that lets the kernels use at most one of them while it lives.

#include <cstring>
#include <vector>

#include "dsp/simd_vectors.h"

namespace qor::test {

inline std::vector<simd::level> machine_simd_levels() {
    simd::set_simd_level_limit(std::nullopt);
    std::vector<simd::level> levels;
    for (simd::level l : {simd::level::baseline, simd::level::avx2, simd::level::avx512})
        if (l <= simd::machine_simd_level()) levels.push_back(l);
    return levels;
}

class simd_level_limit {
public:
    explicit simd_level_limit(simd::level l) { simd::set_simd_level_limit(l); }
    ~simd_level_limit() { simd::set_simd_level_limit(std::nullopt); }
    simd_level_limit(const simd_level_limit&) = delete;
    simd_level_limit& operator=(const simd_level_limit&) = delete;
};

// The same doubles, bit for bit (a sign of zero or a NaN's payload included).
inline bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace qor::test
