// The transform at every vector width the machine runs gives the same bits as the baseline's:
// the butterflies, their tails and both forms of the bit reversal.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dsp/dsp_engine.h"
#include "support/simd_levels.h"

namespace {

using namespace qor;

struct transformed {
    std::vector<double> re, im;
};

transformed transform(simd::level level, int n, int direction) {
    const test::simd_level_limit limit(level);
    std::mt19937_64 gen(static_cast<unsigned>(n * 7 + direction));
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    transformed t{std::vector<double>(static_cast<std::size_t>(n)), std::vector<double>(static_cast<std::size_t>(n))};
    for (auto& v : t.re) v = u(gen);
    for (auto& v : t.im) v = u(gen);
    EXPECT_EQ(CDSPEngine::csfftlt(direction, n, t.re.data(), t.im.data()), 0);
    return t;
}

TEST(simd_levels, the_transform_gives_the_same_bits_at_every_width) {
    const auto levels = test::machine_simd_levels();
    ASSERT_FALSE(levels.empty());
    for (int lg = 1; lg <= 16; ++lg) {
        for (int direction : {1, -1}) {
            const int n = 1 << lg;
            const transformed base = transform(simd::level::baseline, n, direction);
            for (simd::level level : levels) {
                const transformed t = transform(level, n, direction);
                EXPECT_TRUE(test::same_bits(base.re, t.re) && test::same_bits(base.im, t.im))
                    << "n " << n << ", direction " << direction << ", level " << static_cast<int>(level);
            }
        }
    }
}

// Against the definition, on sizes where each form of the bit reversal and each tail of the
// butterflies has work: the values themselves, not only their agreement across widths.
TEST(simd_levels, the_transform_matches_the_direct_sum) {
    for (int n : {8, 32, 64, 1024, 2048}) {
        std::mt19937_64 gen(static_cast<unsigned>(n));
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::vector<double> re(static_cast<std::size_t>(n)), im(static_cast<std::size_t>(n));
        for (auto& v : re) v = u(gen);
        for (auto& v : im) v = u(gen);
        std::vector<double> fr = re, fi = im;
        CDSPEngine::csfftlt(1, n, fr.data(), fi.data());
        for (int k = 0; k < n; k += std::max(1, n / 16)) {
            long double sr = 0, si = 0;
            for (int j = 0; j < n; ++j) {
                const long double a = -2.0L * 3.141592653589793238462643383279502884L * j * k / n;
                sr += re[static_cast<std::size_t>(j)] * std::cos(a) - im[static_cast<std::size_t>(j)] * std::sin(a);
                si += re[static_cast<std::size_t>(j)] * std::sin(a) + im[static_cast<std::size_t>(j)] * std::cos(a);
            }
            EXPECT_NEAR(fr[static_cast<std::size_t>(k)], static_cast<double>(sr), 1e-9 * n) << "n " << n << " k " << k;
            EXPECT_NEAR(fi[static_cast<std::size_t>(k)], static_cast<double>(si), 1e-9 * n) << "n " << n << " k " << k;
        }
    }
}

}  // namespace
