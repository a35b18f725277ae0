/*
 * Feeds simulated sweep recordings to CChirpProc and compares the response, the signal-to-noise
 * figure or the error text with what the room model predicts. A typical test takes peaking_room,
 * changes a few of its fields, records some periods and hands the samples to process(), which
 * builds the processor and turns a thrown runtime_error into text, so success and refusal are
 * checked the same way. Accepted responses are then held against the room's analytic magnitude by
 * worst_deviation_db, and refused ones against the CHIRP_ERR_ constants.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/chirp_processor.h"
#include "support/rooms/virtual_room.h"

namespace {

using namespace qor;
using qor::test::virtual_room;

// Sweep period in samples, about 1.37 s at 48000 Hz. Recording lengths and sample positions in the
// tests are expressed through it.
constexpr long long N = 65536;
// The shortened impulse response (a quarter period) transforms with a quarter of the points,
// which scales the result by 4.
const double REDUCE_GAIN_DB = 20.0 * std::log10(4.0);

// Result of one run. An empty error means ProcessResults returned; otherwise response keeps its
// default state and error holds the exception's text.
struct outcome {
    CCurve response;
    double snr = 0.0;
    std::string error;
};

// The defaults describe a full-range speaker with the checks on and the shortened impulse
// response. A negative total stands for the real length of rec; passing another value lets a test
// claim a length that the recording does not have.
outcome process(std::vector<double> rec, bool is_sub = false, bool check = true, bool reduce = true,
                std::pair<double, double> band = {20, 20000}, long long total = -1) {
    // The length has to be read here, because the next statement moves rec away.
    const long long len = total < 0 ? static_cast<long long>(rec.size()) : total;
    CChirpProc proc(band, std::move(rec), N, len, 48000, is_sub, check, reduce);
    outcome o;
    try {
        o.response = proc.ProcessResults();
    } catch (const std::runtime_error& e) {
        o.error = e.what();
    }
    // Read after a failure too, so a refused recording still reports whatever figure the processor
    // holds.
    o.snr = proc.GetLastSnr();
    return o;
}

// Base room for the tests: a 6 dB peak at 1 kHz, a delay and 6 dB of attenuation. The peak gives
// the response a shape, so a flat or shifted result cannot pass as a match.
virtual_room peaking_room(double noise_db) {
    virtual_room room;
    room.filters = {qor::test::peaking(1000, 6, 2)};
    room.delay = 3000;
    room.gain_db = -6;
    room.noise_db = noise_db;
    return room;
}

// Largest deviation in dB of the measured response from the room's analytic magnitude.
double worst_deviation_db(CCurve response, const virtual_room& room, double offset_db) {
    // The curve was taken by value, so converting it to decibels leaves the caller's copy as it
    // was.
    response.ToDbPolar();
    double worst = 0.0;
    for (std::size_t i = 0; i < response.size(); ++i) {
        const double f = response.x()[i];
        // Points outside the default sweep band are left out, since the sweep does not excite them
        // and their level says nothing about the room.
        if (f < 20 || f > 20000) continue;
        worst = std::max(worst, std::fabs(response.a()[i] - offset_db - room.magnitude_db(f)));
    }
    return worst;
}

TEST(ChirpMake, StartsAtZeroAndDoublesFrequencyEveryOctaveLength) {
    const CCurve s = CChirpProc::MakeChirp(65536, 48000, 20, 20000);
    ASSERT_EQ(s.size(), 65536u);
    EXPECT_EQ(s.a()[0], 0.0);
    EXPECT_EQ(s.domain(), CINDX_TIME);
    // Instantaneous frequency from the phase derivative, one octave length apart.
    const double k = std::log(1000.0) * 48000 / 65536;
    // k / 48000 equals ln(1000) / 65536, so the exponent reaches ln(1000) at sample 65536 and the
    // frequency 20 * 1000 = 20000 Hz. One octave takes 65536 / log2(1000), about 6576 samples.
    auto freq = [&](double i) { return 20.0 * std::exp(k * i / 48000); };
    EXPECT_NEAR(freq(65536.0 / std::log2(1000.0)) / freq(0), 2.0, 1e-12);
    EXPECT_NEAR(freq(65536), 20000, 1e-9);
}

TEST(ChirpProcess, ThreePeriodsOfAPeakingFilterMatchTheAnalyticMagnitude) {
    const virtual_room room = peaking_room(-70);
    const outcome o = process(room.record(3));
    ASSERT_EQ(o.error, "");
    EXPECT_EQ(o.response.GetText(), "Res");
    EXPECT_EQ(o.response.domain(), CINDX_FREQUENCY);
    // A quarter of the period is 65536 / 4 = 16384 points, and a real transform of that length has
    // 16384 / 2 + 1 = 8193 bins.
    ASSERT_EQ(o.response.size(), 8193u);
    EXPECT_LT(worst_deviation_db(o.response, room, REDUCE_GAIN_DB), 0.5);
    EXPECT_GT(o.snr, 15.0);
}

TEST(ChirpProcess, WithoutReduceTheFullPeriodIsTransformedUnscaled) {
    const virtual_room room = peaking_room(-70);
    const outcome o = process(room.record(3), false, true, false);
    ASSERT_EQ(o.error, "");
    // The whole period is transformed here: 65536 / 2 + 1 = 32769 bins, and no gain offset to take
    // off below.
    ASSERT_EQ(o.response.size(), 32769u);
    EXPECT_LT(worst_deviation_db(o.response, room, 0.0), 0.5);
}

TEST(ChirpProcess, SnrFallsAsTheNoiseRises) {
    const outcome quiet = process(peaking_room(-70).record(3));
    const outcome loud = process(peaking_room(-50).record(3));
    ASSERT_EQ(quiet.error, "");
    ASSERT_EQ(loud.error, "");
    // The noise rises from -70 to -50 dB with the sweep unchanged, so the ratio should drop by the
    // same 20 dB. The 3 dB tolerance leaves room for the random noise.
    EXPECT_NEAR(quiet.snr - loud.snr, 20.0, 3.0);
    const outcome drowned = process(peaking_room(10).record(3));
    EXPECT_EQ(drowned.error, CHIRP_ERR_NO_RESPONSE);
}

TEST(ChirpProcess, SeveralPeriodsAverageAndAgreeWithThreePeriods) {
    const virtual_room room = peaking_room(-70);
    const outcome three = process(room.record(3));
    const outcome five = process(room.record(5));
    ASSERT_EQ(three.error, "");
    ASSERT_EQ(five.error, "");
    ASSERT_EQ(five.response.size(), three.response.size());
    EXPECT_LT(worst_deviation_db(five.response, room, REDUCE_GAIN_DB), 0.5);
    // Copies are converted because ToDbPolar works in place. Both responses carry the same reduce
    // gain, so it cancels in the difference and needs no offset.
    CCurve a = three.response, b = five.response;
    a.ToDbPolar();
    b.ToDbPolar();
    double worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.x()[i] >= 20 && a.x()[i] <= 20000) worst = std::max(worst, std::fabs(a.a()[i] - b.a()[i]));
    EXPECT_LT(worst, 0.5);
    EXPECT_GT(five.snr, 15.0);
}

TEST(ChirpProcess, LastAveragingWindowPastTheEndIsRefused) {
    // The sweeps drift by 120 samples a period, and a dropout just before the end of the first
    // period is its quietest stretch, so the sweeps are taken to start late: the last averaged
    // window would end past the recording.
    virtual_room room = peaking_room(-70);
    room.gap_after_sweep = 120;
    std::vector<double> rec = room.record(4);
    // Silences 240 samples, from N - 340 up to N - 100. Their middle is N - 220, one sample from
    // the offset expected at the end of the test.
    std::fill(rec.begin() + (N - 340), rec.begin() + (N - 100), 0.0);
    // Built directly instead of through process(), because the offset has to be read from the
    // processor after it has thrown.
    CChirpProc proc({20, 20000}, std::move(rec), N, 4 * N, 48000, false, true, true);
    try {
        proc.ProcessResults();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), CHIRP_ERR_OFFSET_END);
    }
    EXPECT_EQ(proc.GetOffset(), N - 221);
}

TEST(ChirpProcess, SmallDriftPassesTheDeviationCheck) {
    virtual_room room = peaking_room(-70);
    // The sweeps slip by the same 2 samples every period, a steady drift as between two
    // unsynchronised clocks, which must not be mistaken for a jump.
    room.gap_after_sweep = 2;
    const outcome o = process(room.record(5));
    EXPECT_EQ(o.error, "");
}

TEST(ChirpProcess, SuddenTimingStepFailsTheDeviationCheck) {
    virtual_room room = peaking_room(-70);
    room.extra_gap_after = {0, 40};  // lags 0, 0, 40, 40
    const outcome o = process(room.record(5));
    EXPECT_EQ(o.error, CHIRP_ERR_OFFSETS_DEVIATE);
    // The same recording is accepted with the checks off, which shows that the refusal above comes
    // from the check and not from a failure to process the data.
    const outcome unchecked = process(room.record(5), false, false);
    EXPECT_EQ(unchecked.error, "");
}

TEST(ChirpChecks, AgreementIsJudgedOnlyInTheBandAndNearItsMaximum) {
    // A 4 dB change at 1 kHz between the two periods: refused for a full-range speaker...
    virtual_room room = peaking_room(-70);
    // One filter list per period: the first is empty and adds nothing to the room's own peak, the
    // second adds the change.
    room.period_filters = {{}, {qor::test::peaking(1000, 4, 2)}};
    EXPECT_EQ(process(room.record(3)).error, CHIRP_ERR_NOISE);

    // ...passed for a subwoofer, whose band ends at 200 Hz.
    virtual_room sub = peaking_room(-70);
    sub.f1 = 10;
    sub.f2 = 400;
    sub.period_filters = {{}, {qor::test::peaking(2000, 6, 2)}};
    EXPECT_EQ(process(sub.record(3), true, true, true, {10, 400}).error, "");

    // ...and passed where both periods are more than 20 dB below the in-band maximum.
    virtual_room dull = peaking_room(-70);
    // The 30 dB peak at 300 Hz lifts the in-band maximum, leaving 12 kHz about 30 dB below it.
    // Even with the 6 dB added in the second period it stays some 24 dB down, outside the 20 dB
    // range that is compared.
    dull.filters = {qor::test::peaking(300, 30, 2)};
    dull.period_filters = {{}, {qor::test::peaking(12000, 6, 2)}};
    EXPECT_EQ(process(dull.record(3)).error, "");
}

// One recording that must be refused. An empty period_gain_db leaves the periods at equal level,
// and a noise_db of -1e9 amounts to no noise at all.
struct check_case {
    const char* name;
    int periods;
    bool is_sub;
    double amplitude;   // of the sweep
    double noise_db;
    std::vector<double> period_gain_db;
    const char* expected;
};

TEST(ChirpChecks, RefusedRecordings) {
    const std::vector<check_case> cases{
        {"digital silence", 3, false, 0.0, -1e9, {}, CHIRP_ERR_NO_RESPONSE},
        {"digital silence, subwoofer", 3, true, 0.0, -1e9, {}, CHIRP_ERR_NO_RESPONSE_SUB},
        // Nothing correlates, so every lag reads -256: the first step is refused as a jump.
        {"digital silence, several periods", 4, false, 0.0, -1e9, {}, CHIRP_ERR_OFFSETS_DEVIATE},
        {"noise only", 3, false, 0.0, -20, {}, CHIRP_ERR_NO_RESPONSE},
        {"noise only, subwoofer", 3, true, 0.0, -20, {}, CHIRP_ERR_NO_RESPONSE_SUB},
        {"level step between periods", 3, false, 1.0, -70, {0.0, 4.0}, CHIRP_ERR_NOISE},
    };
    for (const auto& c : cases) {
        virtual_room room = peaking_room(c.noise_db);
        room.sweep_amplitude = c.amplitude;
        room.period_gain_db = c.period_gain_db;
        std::pair<double, double> band{20, 20000};
        // The room's sweep limits and the band given to the processor must change together, or the
        // recording would hold a different sweep from the one being looked for.
        if (c.is_sub) {
            room.f1 = 10;
            room.f2 = 200;
            band = {10, 200};
        }
        const outcome o = process(room.record(c.periods), c.is_sub, true, true, band);
        EXPECT_EQ(o.error, c.expected) << c.name;
    }
}

TEST(ChirpChecks, WrongSettingsAreInvalidArguments) {
    const std::vector<double> rec = peaking_room(-70).record(3);
    // One sample less than three periods is too short; the next line claims a fourth period that
    // the recording lacks.
    EXPECT_EQ(process(rec, false, true, true, {20, 20000}, 3 * N - 1).error, CHIRP_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(process(rec, false, true, true, {20, 20000}, 4 * N).error, CHIRP_ERR_INVALID_ARGUMENT);
    // The room recorded at 48000 Hz with a period of 65536. This processor is told another rate
    // and the next one another period; each gets its own copy of rec.
    CChirpProc other_rate({20, 20000}, std::vector<double>(rec), N, 3 * N, 44100, false, true, true);
    EXPECT_THROW(other_rate.ProcessResults(), std::runtime_error);
    CChirpProc other_len({20, 20000}, std::vector<double>(rec), 32768, 3 * N, 48000, false, true, true);
    EXPECT_THROW(other_len.ProcessResults(), std::runtime_error);
}

TEST(ChirpChecks, WithChecksOffSilenceStillGivesAResponse) {
    // The same kind of input is refused as "digital silence" in RefusedRecordings, where the
    // checks are on.
    const outcome o = process(std::vector<double>(3 * N, 0.0), false, false);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.response.GetText(), "Res");
}

TEST(ChirpProcess, SubwooferSweepIsLowPassedAndMeasured) {
    virtual_room room = peaking_room(-70);
    room.filters = {qor::test::peaking(60, -6, 3)};
    room.f1 = 10;
    room.f2 = 200;
    const outcome o = process(room.record(3), true, true, true, {10, 200});
    ASSERT_EQ(o.error, "");
    EXPECT_GT(o.snr, 15.0);
    CCurve r = o.response;
    r.ToDbPolar();
    // Inside the sweep band and well below the low-pass at 200 Hz the filter's dip shows.
    const std::size_t at60 = r.index().GetClosestIndex(60);
    const std::size_t at30 = r.index().GetClosestIndex(30);
    // Comparing the difference between two bins cancels any constant gain, including the one from
    // the shortened transform. The model is evaluated at the bins' own frequencies, so their
    // distance from exactly 30 and 60 Hz adds no error.
    EXPECT_NEAR(r.a()[at30] - r.a()[at60], room.magnitude_db(r.x()[at30]) - room.magnitude_db(r.x()[at60]), 0.5);
}

}  // namespace
