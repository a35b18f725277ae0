/*
 * Checks the static signal helpers of CDSPEngine on signals built so that the right answer is
 * known in advance. The rotation tests place a burst or a silent gap, let the buffer be rotated in
 * place and compare both the returned shift and the moved samples. The phase tests fold a known
 * line or offset and expect it back, and the sweep tests lay chirps or a burst into silence and
 * look for a pair.
 */
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/chirp_processor.h"
#include "dsp/dsp_constants.h"
#include "dsp/dsp_engine.h"

namespace {

using qor::CDSPEngine;

TEST(RotateImpulse, BurstMovesToIndexOne) {
    for (std::size_t start : {0u, 5u, 300u, 900u}) {
        std::vector<double> buf(1024, 0.0);
        const std::size_t w = 64;
        // The values rise from 1.00 to 1.63, so the first and last samples of the burst can be
        // told apart after the rotation.
        for (std::size_t i = 0; i < w; ++i) buf[(start + i) % buf.size()] = 1.0 + 0.01 * static_cast<double>(i);
        const auto burst = buf;
        const std::size_t r = CDSPEngine::RotateRoomImpulseResponse(buf.data(), buf.size(), w);
        EXPECT_EQ(buf[1], burst[start % buf.size()]) << start;
        EXPECT_EQ(buf[w], burst[(start + w - 1) % buf.size()]) << start;
        // The shift is to the left and leaves one sample before the burst; a burst at 0 therefore
        // needs 1023, not -1.
        EXPECT_EQ(r, (start + buf.size() - 1) % buf.size()) << start;
    }
}

TEST(RotateImpulse, NothingForWindowsAsLongAsTheBuffer) {
    std::vector<double> buf{1, 2, 3, 4};
    EXPECT_EQ(CDSPEngine::RotateRoomImpulseResponse(buf.data(), 4, 4), 0u);
    EXPECT_EQ(CDSPEngine::RotateRoomChirpResponse(buf.data(), 4, 5), 0u);
    EXPECT_EQ(CDSPEngine::RotateRoomImpulseResponse(nullptr, 4, 2), 0u);
    EXPECT_EQ(buf, (std::vector<double>{1, 2, 3, 4}));
}

TEST(RotateChirp, MiddleOfTheQuietestStretchMovesToZero) {
    std::vector<double> buf(2000);
    // Alternating signs sum to zero over an even window, so a plain sum could not tell this from
    // the silent gap; the search has to weigh size, not sign.
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = (i % 2 ? 1.0 : -1.0);
    const std::size_t w = 240;
    for (std::size_t i = 700; i < 700 + w; ++i) buf[i] = 0.0;
    const std::size_t r = CDSPEngine::RotateRoomChirpResponse(buf.data(), buf.size(), w);
    // 700 + 239 - 120 = 819, so the last silent sample, 939, lands on 120, which is w / 2.
    EXPECT_EQ(r, 700 + w - 1 - w / 2);
    EXPECT_EQ(buf[0], 0.0);
    EXPECT_EQ(buf[w / 2], 0.0);  // the last silent sample
    EXPECT_NE(buf[w / 2 + 1], 0.0);
}

TEST(UnwrapPhase, PureDelayBecomesAStraightLine) {
    const std::size_t n = 2000;
    const double slope = -0.3;  // radians per sample
    std::vector<double> ph(n);
    // The step of 0.3 rad is well below PI, so each wrap is unambiguous. The first value is kept
    // and anchors the line.
    for (std::size_t i = 0; i < n; ++i) ph[i] = std::remainder(0.2 + slope * static_cast<double>(i), qor::TWO_PI);
    CDSPEngine::UnwrapPhase(n, ph.data());
    for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(ph[i], 0.2 + slope * static_cast<double>(i), 1e-9) << i;
    std::vector<double> one{5.0};
    CDSPEngine::UnwrapPhase(1, one.data());
    EXPECT_EQ(one[0], 5.0);
}

TEST(SmallHelpers, RemoveDcAndBranch) {
    std::vector<double> x{1, 2, 3, 6};
    CDSPEngine::RemoveDC(4, x.data());
    EXPECT_EQ(x, (std::vector<double>{-2, -1, 0, 3}));
    CDSPEngine::RemoveDC(0, x.data());
    EXPECT_NEAR(CDSPEngine::BranchPh(0.0, 3 * qor::TWO_PI + 0.5), 0.5, 1e-12);
    // Two turns, 12.57, lie 2.57 from 10, while one turn, 6.28, lies 3.72 away, beyond PI.
    EXPECT_NEAR(CDSPEngine::BranchPh(10.0, 0.0), 2 * qor::TWO_PI, 1e-12);
}

// However far a phase lies from its reference it moves there in one step, and a phase or
// reference that is not finite is left where it is (stepping turn by turn never ended for them).
TEST(SmallHelpers, BranchMovesFarPhasesInOneStepAndLeavesNonFiniteOnesAlone) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct branch_case {
        double ref, phase;
    };
    for (const auto& c : {branch_case{0.0, 1e12 + 0.25}, branch_case{-3e9, 4.0}, branch_case{1e15, -1e15}}) {
        const double moved = CDSPEngine::BranchPh(c.ref, c.phase);
        // Within half a turn of the reference, to the rounding of numbers that large.
        EXPECT_LE(std::fabs(moved - c.ref), qor::PI + 1.0) << c.ref << " " << c.phase;
    }
    for (const auto& c : {branch_case{inf, 1.0}, branch_case{1.0, -inf}, branch_case{nan, 1.0},
                          branch_case{1.0, nan}, branch_case{inf, inf}}) {
        const double moved = CDSPEngine::BranchPh(c.ref, c.phase);
        // NaN does not compare equal to itself, so it needs its own test; an infinity does compare
        // equal.
        EXPECT_TRUE(moved == c.phase || (std::isnan(moved) && std::isnan(c.phase))) << c.ref << " " << c.phase;
    }
}

TEST(FindSweeps, TwoConsecutiveSweepsAreFound) {
    const std::size_t n = 8192;
    const qor::CCurve sweep = qor::CChirpProc::MakeChirp(static_cast<long long>(n), 48000, 20, 20000);
    std::vector<double> sig(4 * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        sig[n + i] = sweep.a()[i];
        sig[2 * n + i] = sweep.a()[i];
    }
    const auto found = CDSPEngine::FindConsecutiveWindowedLogChirps(sig.data(), sig.size(), n, 20, 20000, 500, 2000);
    ASSERT_TRUE(found.has_value());
    // The spacing is checked, not the positions: 8192 samples, give or take 64.
    EXPECT_NEAR(static_cast<double>(found->second - found->first), static_cast<double>(n), 64.0);
}

TEST(FindSweeps, ASingleBurstFarFromTheStartIsNotAPair) {
    // The exclusion distance covers the whole short recording, so no second maximum exists and
    // index 0 stands in for it: more than two sweep lengths from the burst.
    std::vector<double> sig(5000, 0.0);
    for (std::size_t i = 4000; i < 4100; ++i) sig[i] = 1.0;
    EXPECT_FALSE(CDSPEngine::FindConsecutiveWindowedLogChirps(sig.data(), sig.size(), 1000, 20, 200, 20, 20000).has_value());
}

}  // namespace
