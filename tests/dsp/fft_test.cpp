/*
 * Checks the in-place transform csfftlt: direction 1 goes forward without scaling, direction -1
 * goes back and divides by n. Sizes up to 4096 are compared with a direct sum in long double, and
 * a large one with its own input after a round trip. A sine table shared between calls grows with
 * the size asked for, so one test watches its size and another lets several threads make it grow
 * while they transform. Random inputs come from fixed seeds, so a failure can be repeated.
 */
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/dsp_engine.h"

namespace {

using qor::CDSPEngine;

struct signal {
    std::vector<double> re, im;
};

signal random_signal(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    signal s{std::vector<double>(n), std::vector<double>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        s.re[i] = u(gen);
        s.im[i] = u(gen);
    }
    return s;
}

// Direct DFT in long double, the reference the transform is held to.
signal direct_dft(const signal& in, int sign) {
    const std::size_t n = in.re.size();
    const long double pi = 3.141592653589793238462643383279502884L;
    std::vector<long double> c(n), s(n);
    for (std::size_t m = 0; m < n; ++m) {
        const long double ang = sign * 2.0L * pi * static_cast<long double>(m) / static_cast<long double>(n);
        c[m] = std::cos(ang);
        s[m] = std::sin(ang);
    }
    signal out{std::vector<double>(n), std::vector<double>(n)};
    for (std::size_t k = 0; k < n; ++k) {
        long double sr = 0, si = 0;
        // m stands for j * k modulo n. Since k is below n, one subtraction after each addition is
        // enough, and the product is never formed.
        std::size_t m = 0;
        for (std::size_t j = 0; j < n; ++j) {
            sr += in.re[j] * c[m] - in.im[j] * s[m];
            si += in.re[j] * s[m] + in.im[j] * c[m];
            m += k;
            if (m >= n) m -= n;
        }
        out.re[k] = static_cast<double>(sr);
        out.im[k] = static_cast<double>(si);
    }
    return out;
}

double max_abs_diff(const signal& a, const signal& b) {
    double m = 0;
    for (std::size_t i = 0; i < a.re.size(); ++i) {
        m = std::max(m, std::fabs(a.re[i] - b.re[i]));
        m = std::max(m, std::fabs(a.im[i] - b.im[i]));
    }
    return m;
}

TEST(Fft, FourPointImpulseAndBack) {
    std::vector<double> re{1, 0, 0, 0}, im{0, 0, 0, 0};
    ASSERT_EQ(CDSPEngine::csfftlt(1, 4, re.data(), im.data()), 0);
    EXPECT_EQ(re, (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(im, (std::vector<double>{0, 0, 0, 0}));
    // Four ones add up to 4, and the division by n brings back exactly 1.
    ASSERT_EQ(CDSPEngine::csfftlt(-1, 4, re.data(), im.data()), 0);
    EXPECT_EQ(re, (std::vector<double>{1, 0, 0, 0}));
}

TEST(Fft, RefusesSizesThatAreNotPowersOfTwo) {
    // 1 is a power of two but is refused as well, so 2 is the smallest length accepted. On refusal
    // the arrays must stay untouched.
    for (int n : {-4, 0, 1, 6, 12, 1000}) {
        // Zero and negative lengths still get one element, as a vector cannot have a negative
        // size.
        std::vector<double> re(std::max(n, 1), 0.5), im(std::max(n, 1), 0.25);
        const auto re0 = re, im0 = im;
        EXPECT_EQ(CDSPEngine::csfftlt(1, n, re.data(), im.data()), -1) << n;
        EXPECT_EQ(re, re0);
        EXPECT_EQ(im, im0);
    }
}

TEST(Fft, MatchesDirectDftUpTo4096) {
    for (std::size_t n = 2; n <= 4096; n *= 2) {
        const signal in = random_signal(n, static_cast<unsigned>(n));
        for (int direction : {1, -1}) {
            signal s = in;
            ASSERT_EQ(CDSPEngine::csfftlt(direction, static_cast<int>(n), s.re.data(), s.im.data()), 0);
            // Forward uses the exponent sign -1, backward +1. The direct sum leaves out the factor
            // 1 / n, which is applied below.
            signal ref = direct_dft(in, direction == -1 ? 1 : -1);
            if (direction == -1)
                for (std::size_t i = 0; i < n; ++i) {
                    ref.re[i] /= static_cast<double>(n);
                    ref.im[i] /= static_cast<double>(n);
                }
            // Random inputs of order 1 give forward values of about sqrt(n) and backward values of
            // about 1 / sqrt(n), so the tolerance follows them; log2(n) lets it grow with the
            // depth of the transform. Forward at 4096: 1e-13 * 64 * 12, about 7.7e-11.
            const double scale = direction == -1 ? 1.0 / std::sqrt(static_cast<double>(n)) : std::sqrt(static_cast<double>(n));
            EXPECT_LT(max_abs_diff(s, ref), 1e-13 * scale * std::log2(static_cast<double>(n)))
                << "n=" << n << " direction=" << direction;
        }
    }
}

TEST(Fft, RoundTripOf65536Points) {
    const std::size_t n = 65536;
    const signal in = random_signal(n, 7);
    signal s = in;
    ASSERT_EQ(CDSPEngine::csfftlt(1, static_cast<int>(n), s.re.data(), s.im.data()), 0);
    ASSERT_EQ(CDSPEngine::csfftlt(-1, static_cast<int>(n), s.re.data(), s.im.data()), 0);
    double err = 0, norm = 0;
    for (std::size_t i = 0; i < n; ++i) {
        err = std::max(err, std::hypot(s.re[i] - in.re[i], s.im[i] - in.im[i]));
        norm = std::max(norm, std::hypot(in.re[i], in.im[i]));
    }
    EXPECT_LT(err / norm, 1e-12);
}

TEST(Fft, SineTableGrowsOnlyForLargerSizes) {
    std::vector<double> re(8192, 0.0), im(8192, 0.0);
    CDSPEngine::csfftlt(1, 1024, re.data(), im.data());
    const std::size_t after_1024 = CDSPEngine::sine_table_size();
    // Just a lower bound, since the table may already be larger from an earlier transform in the
    // same process.
    EXPECT_GE(after_1024, 1024u);
    CDSPEngine::csfftlt(1, 16, re.data(), im.data());
    EXPECT_EQ(CDSPEngine::sine_table_size(), after_1024);
    CDSPEngine::csfftlt(1, 8192, re.data(), im.data());
    EXPECT_GE(CDSPEngine::sine_table_size(), 8192u);
}

TEST(Fft, ManyThreadsAgreeWithOneThread) {
    // Sizes rising per thread, so that the table grows while other threads transform.
    const std::vector<std::size_t> sizes{64, 512, 4096, 32768, 131072, 1024, 16384, 262144};
    std::vector<signal> inputs;
    for (std::size_t i = 0; i < sizes.size(); ++i) inputs.push_back(random_signal(sizes[i], 100 + static_cast<unsigned>(i)));
    std::vector<signal> results(sizes.size());
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < sizes.size(); ++t) {
        // t is captured by value because the loop variable moves on. Each thread writes its own
        // slot of results, sized beforehand, so no lock is needed; the join must come before the
        // slots are read.
        threads.emplace_back([&, t] {
            for (int rep = 0; rep < 3; ++rep) {
                signal s = inputs[t];
                CDSPEngine::csfftlt(1, static_cast<int>(s.re.size()), s.re.data(), s.im.data());
                results[t] = s;
            }
        });
    }
    for (auto& th : threads) th.join();
    // Then the same transforms one at a time, with the table fully grown.
    for (std::size_t t = 0; t < sizes.size(); ++t) {
        signal s = inputs[t];
        CDSPEngine::csfftlt(1, static_cast<int>(s.re.size()), s.re.data(), s.im.data());
        EXPECT_LT(max_abs_diff(results[t], s), 1e-9) << sizes[t];
    }
}

}  // namespace
