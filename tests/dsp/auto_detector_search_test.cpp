#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/auto_detector.h"
#include "dsp/frequency_domain_biquad.h"
#include "dsp/target_filters.h"

namespace qor {
namespace {

const std::vector<double> QS = {32.5, 30.0, 27.27, 24.79, 22.54, 20.49, 18.63, 16.93, 15.39, 14.0, 12.72, 11.57,
                                10.51, 9.56,  8.69,  7.9,   7.18,  6.53,  5.94,  5.4,   4.91,  4.46,  4.05,  3.69,
                                3.35,  3.05,  2.77,  2.52,  2.29,  2.08,  1.89,  1.72,  1.56,  1.42,  1.29,  1.17,
                                1.07,  0.97,  0.88,  0.8,   0.73,  0.66,  0.6,   0.55,  0.5};

// A dB-polar curve at `db` on 24 points per octave from 10 Hz to 20 kHz, shaped by a
// Butterworth high-pass of the given order at fc (none for order 0) and a 4th-order low-pass at
// f_lp (none for 0).
CCurve speaker_curve(double db, double fc, unsigned order, double f_lp = 0.0) {
    std::vector<double> x, a;
    for (double f = 10.0; f <= 20000.0; f *= std::pow(2.0, 1.0 / 24.0)) {
        double v = db;
        if (order > 0) v -= 10.0 * std::log10(1.0 + std::pow(fc / f, 2.0 * order));
        if (f_lp > 0) v -= 10.0 * std::log10(1.0 + std::pow(f / f_lp, 8.0));
        x.push_back(f);
        a.push_back(v);
    }
    return CCurve(x.size(), CINDX_FREQUENCY, CVECT_DB_POLAR, a.data(), nullptr, x.data());
}

// The curve with a narrow dip (or peak) of `db` at f, about a sixth of an octave wide.
CCurve with_dip(CCurve c, double f, double db) {
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double octaves = std::log2(c.x()[i] / f) / 0.08;
        c.a()[i] += db * std::exp(-0.5 * octaves * octaves);
    }
    return c;
}

// The curve with a room's raggedness: +-db from point to point.
CCurve ragged(CCurve c, double db) {
    for (std::size_t i = 0; i < c.size(); ++i) c.a()[i] += db * std::sin(static_cast<double>(i) * 1.7);
    return c;
}

TEST(OptSpkr, WithoutCandidatesKeeps80HzAndStillFitsTheTop) {
    CCurve c = speaker_curve(75, 50, 2);
    const speaker_info_t info = AutoDetector(48000).OptSpkr({}, QS, {&c}, 75, false, {}, 4000, nullptr);
    EXPECT_EQ(info.fx, 80u);
    EXPECT_EQ(info.high_pass_order, speaker_info_t::small);
    EXPECT_EQ(info.max_eq_fs, 4000u);
    EXPECT_NE(std::find(QS.begin(), QS.end(), info.low_pass_q), QS.end());
    EXPECT_EQ(c.format(), CVECT_DB_POLAR);
}

TEST(OptSpkr, SecondOrderRollOffAt80HzIsCrossedNear80Hz) {
    CCurve c = speaker_curve(75, 80, 2);
    const std::vector<freq_t> candidates{40, 50, 60, 70, 80, 90, 100, 110, 120, 150, 200};
    const speaker_info_t info = AutoDetector(48000).OptSpkr(candidates, QS, {&c}, 75, false, {}, 5000, nullptr);
    EXPECT_GE(info.fx, 70u);
    EXPECT_LE(info.fx, 90u);
    // A hint pulls towards the geometric middle of both.
    const freq_t hint = 200;
    CCurve again = speaker_curve(75, 80, 2);
    const speaker_info_t hinted = AutoDetector(48000).OptSpkr(candidates, QS, {&again}, 75, false, {}, 5000, &hint);
    const double middle = std::sqrt(static_cast<double>(info.fx) * hint);
    EXPECT_LE(std::fabs(hinted.fx - middle), 10.0) << hinted.fx;
}

// Candidates above 120 Hz must fit clearly better to win: at 240 Hz the score counts 20 % more.
// A speaker rolling off at 157.5 Hz fits a 240 Hz crossover a little better than 120 Hz, not
// 20 % better; at 165 Hz it does.
TEST(OptSpkr, HighCrossoversMustFitClearlyBetterToWin) {
    struct penalty_case {
        double roll_off;
        freq_t want;
    };
    for (const auto& c : {penalty_case{157.5, 120}, penalty_case{165.0, 240}}) {
        CCurve curve = speaker_curve(75, c.roll_off, 2);
        const speaker_info_t info =
            AutoDetector(48000).OptSpkr({120, 240}, QS, {&curve}, 75, false, {}, 5000, nullptr);
        EXPECT_EQ(info.fx, c.want) << c.roll_off << " Hz";
    }
}

// A top far louder than any roll-off could give needs the same cut whatever the quality: every
// q scores the same, and the first (largest) of the list stays.
TEST(OptSpkr, TheFirstQualityWinsAmongEqualScores) {
    std::vector<double> x, a;
    for (double f = 10.0; f <= 23000.0; f *= std::pow(2.0, 1.0 / 24.0)) {
        x.push_back(f);
        a.push_back(f >= 3000.0 ? 75.0 + 1e17 : 75.0);
    }
    for (const std::vector<double>& qualities : {QS, std::vector<double>{4.05, 30.0, 0.5}}) {
        CCurve c(x.size(), CINDX_FREQUENCY, CVECT_DB_POLAR, a.data(), nullptr, x.data());
        const speaker_info_t info = AutoDetector(48000).OptSpkr({}, qualities, {&c}, 75, false, {}, 5000, nullptr);
        EXPECT_EQ(info.low_pass_q, qualities.front());
    }
}

TEST(OptSpkr, AlternativeListPlaysFullRangeWhenLoudDownTo15Hz) {
    CCurve c = speaker_curve(80, 0, 0);
    const std::vector<freq_t> candidates{15, 20, 30, 40, 60};
    const speaker_info_t info = AutoDetector(48000).OptSpkr(candidates, QS, {&c}, 75, true, {}, 5000, nullptr);
    EXPECT_EQ(info.high_pass_order, speaker_info_t::flat);
    EXPECT_EQ(info.fx, 15u);
    // Rolling off at 40 Hz: a full-range order fitted at the first loud-enough candidate.
    CCurve r = speaker_curve(75, 40, 3);
    const speaker_info_t rolled = AutoDetector(48000).OptSpkr(candidates, QS, {&r}, 75, true, {}, 5000, nullptr);
    EXPECT_GE(rolled.high_pass_order, speaker_info_t::order_1);
    EXPECT_GE(rolled.fx, 30u);
    EXPECT_LE(rolled.fx, 60u);
}

TEST(OptSub, LoudDownTo15HzIsFlat) {
    CCurve c = speaker_curve(80, 0, 0, 100);
    const subwoofer_info_t info = AutoDetector(48000).OptSub({60, 80, 100, 120}, {&c}, 75);
    EXPECT_EQ(info.high_pass_order, subwoofer_info_t::flat);
    EXPECT_EQ(info.high_pass_freq, 15u);
    EXPECT_EQ(info.min_eq_freq, 15u);
}

TEST(OptSub, RollOffAndCrossoverAreFound) {
    CCurve c = speaker_curve(75, 30, 4, 90);
    const subwoofer_info_t info = AutoDetector(48000).OptSub({60, 80, 100, 120}, {&c}, 75);
    EXPECT_GE(info.fx, 80u);
    EXPECT_LE(info.fx, 100u);
    EXPECT_GE(info.high_pass_order, 1);
    EXPECT_GE(info.high_pass_freq, 25u);
    EXPECT_LE(info.high_pass_freq, 45u);
    EXPECT_EQ(info.min_eq_freq, static_cast<freq_t>(std::lround(std::max(info.high_pass_freq / std::pow(2.0, 0.25), 15.0))));
    // Without candidates the crossover is 120 Hz.
    CCurve again = speaker_curve(75, 30, 4, 90);
    EXPECT_EQ(AutoDetector(48000).OptSub({}, {&again}, 75).fx, 120u);
}

// A crossover whose match would need more than 10 dB of boost somewhere in its band (and more
// than 5 weighted) is not taken, however well the rest fits; if no candidate is acceptable, the
// best score is.
TEST(OptSub, ACrossoverThatNeedsMoreThan10DbOfBoostIsNotTaken) {
    struct acceptance_case {
        double dip_db;  // at 150 Hz, inside the 100 Hz candidate's band only
        std::vector<freq_t> candidates;
        freq_t want;
    };
    const acceptance_case cases[] = {
        {-8.0, {50, 100}, 100},
        {-13.0, {50, 100}, 50},
        {-13.0, {100}, 100},
    };
    for (const auto& c : cases) {
        CCurve curve = with_dip(speaker_curve(75, 0, 0, 100), 150, c.dip_db);
        const subwoofer_info_t info = AutoDetector(48000).OptSub(c.candidates, {&curve}, 75);
        EXPECT_EQ(info.fx, c.want) << c.dip_db << " dB, " << c.candidates.size() << " candidates";
    }
}

// A curve too ragged to tell the room gain leans towards 3 dB: levels below 3 dB score up to a
// third worse, levels above it a thirtieth worse per dB.
TEST(OptRoomCurve, RaggedCurvesLeanTowards3Db) {
    struct lean_case {
        double gain_db;
        double ripple_db;
        double lo, hi;
    };
    const lean_case cases[] = {
        {1.0, 0.0, 1.0, 1.0},  {1.0, 4.0, 1.25, 2.5}, {2.0, 4.0, 2.25, 3.0},
        {5.0, 0.0, 5.0, 5.0},  {6.0, 4.0, 5.0, 5.875},
    };
    const AutoDetector detector(48000);
    for (const auto& c : cases) {
        CCurve shelf = speaker_curve(0, 0, 0);
        shelf.ToPolar();
        const CBiquad s = target_filters::low_shelf(200, c.gain_db, 48000);
        s.ApplyResponseTo(shelf);
        shelf.Mult(std::pow(10.0, 75.0 / 20.0) / s.getGainAt(24000), 0);
        shelf.ToDbPolar();
        CCurve measured = ragged(shelf, c.ripple_db);
        const speaker_info_t flat{0, speaker_info_t::flat, 30.0, 5000};
        const advanced_room_curve_t room = detector.OptRoomCurve({&measured}, {flat}, 75);
        EXPECT_GE(room.room_gain_level, c.lo) << c.gain_db << " dB, ripple " << c.ripple_db;
        EXPECT_LE(room.room_gain_level, c.hi) << c.gain_db << " dB, ripple " << c.ripple_db;
    }
}

TEST(OptRoomCurve, MismatchedInputsGiveTheDefaultsAndAShelfIsFound) {
    CCurve c = speaker_curve(75, 40, 2);
    const AutoDetector detector(48000);
    EXPECT_EQ(detector.OptRoomCurve({&c}, {}, 75), advanced_room_curve_t{});
    EXPECT_EQ(detector.OptRoomCurve({}, {}, 75), advanced_room_curve_t{});
    // A curve that carries 4 dB of room gain below 200 Hz.
    CCurve shelf = speaker_curve(0, 0, 0);
    shelf.ToPolar();
    const CBiquad s = target_filters::low_shelf(200, 4.0, 48000);
    s.ApplyResponseTo(shelf);
    shelf.Mult(std::pow(10.0, 75.0 / 20.0) / s.getGainAt(24000), 0);
    const speaker_info_t flat{0, speaker_info_t::flat, 30.0, 5000};
    const advanced_room_curve_t room = detector.OptRoomCurve({&shelf}, {flat}, 75);
    EXPECT_NEAR(room.room_gain_level, 4.0, 0.25);
    EXPECT_EQ(room.room_gain_f_mid, 200u);
}

// The level found for rooms of several speakers of every kind (crossed over, rolled off, full
// range), each with its own floor, room gain and raggedness, stays the one stored: the search
// scores each level over all the speakers' points between their floors and 500 Hz.
TEST(OptRoomCurve, MixedSpeakersGiveTheStoredLevels) {
    struct placed {
        double fc;
        unsigned order;
        double gain_db;
        double ripple_db;
        speaker_info_t info;
    };
    struct room_case {
        const char* name;
        std::vector<placed> speakers;
        double level;
    };
    using o = speaker_info_t;
    const room_case cases[] = {
        {"crossed over and rolled off",
         {{80, 2, 1.5, 0.5, {80, o::small, 30.0, 5000}}, {45, 2, 1.0, 1.0, {45, o::order_2, 30.0, 5000}}},
         1.25},
        {"full range with a crossed-over pair",
         {{0, 0, 5.5, 1.0, {0, o::flat, 30.0, 5000}},
          {100, 4, 4.5, 0.5, {100, o::small, 30.0, 5000}},
          {100, 4, 5.0, 1.0, {100, o::small, 30.0, 5000}}},
         3.375},
        {"rolled off high, floors above the shelf",
         {{250, 3, 4.0, 0.5, {250, o::order_3, 30.0, 5000}}, {300, 1, 3.5, 1.0, {300, o::order_1, 30.0, 5000}}},
         3.75},
        {"every kind, ragged",
         {{60, 2, 2.5, 4.0, {60, o::small, 30.0, 5000}},
          {35, 4, 3.5, 3.0, {35, o::order_4, 30.0, 5000}},
          {0, 0, 1.5, 5.0, {0, o::flat, 30.0, 5000}},
          {150, 2, 4.0, 2.5, {150, o::small, 30.0, 5000}}},
         3.0},
    };
    const AutoDetector detector(48000);
    for (const auto& c : cases) {
        std::vector<CCurve> curves;
        std::vector<speaker_info_t> infos;
        for (std::size_t i = 0; i < c.speakers.size(); ++i) {
            const placed& p = c.speakers[i];
            CCurve shaped = speaker_curve(0, p.fc, p.order);
            shaped.ToPolar();
            const CBiquad s = target_filters::low_shelf(200, p.gain_db, 48000);
            s.ApplyResponseTo(shaped);
            shaped.Mult(std::pow(10.0, 75.0 / 20.0) / s.getGainAt(24000), 0);
            shaped.ToDbPolar();
            CCurve r = ragged(shaped, p.ripple_db);
            for (std::size_t k = 0; k < r.size(); ++k) r.a()[k] += 0.4 * std::cos(static_cast<double>(i + k) * 0.9);
            curves.push_back(std::move(r));
            infos.push_back(p.info);
        }
        std::vector<CCurve*> pointers;
        for (auto& curve : curves) pointers.push_back(&curve);
        const advanced_room_curve_t room = detector.OptRoomCurve(pointers, infos, 75);
        EXPECT_EQ(room.room_gain_level, c.level) << c.name;
    }
}

}  // namespace
}  // namespace qor
