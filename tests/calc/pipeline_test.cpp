// The whole correction road over the virtual room: sweeps recorded at three positions and
// processed by the sweep processor, then averaged, mapped, levelled, turned into distances,
// auto-detected, bass-managed, targeted, optimised and converted to every device rate.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "calc/auto_detect.h"
#include "calc/bass_management.h"
#include "calc/combine_all.h"
#include "calc/level_calculators.h"
#include "calc/mapper.h"
#include "calc/normalize_delays.h"
#include "calc/optimize.h"
#include "calc/optimizer/optimizer.h"
#include "calc/remap_all.h"
#include "dsp/auto_detector.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/rooms/pipeline_room.h"
#include "support/rooms/room_device_limits.h"

namespace qor::calculations {
namespace {

qor::mini_pals::logging::LocalLogger LOG_PIPELINE_TEST("PIPELINE_TEST");

// The one profile this test runs; the recordings, the delays, the levels and the customizations
// are all keyed by it.
speaker_profile const* const P1 = &basic_speaker_profile::profile1;

// Device limits, measurement context and worker pool for one run. The thread count is a parameter
// so that the same pipeline can be repeated on a smaller pool, and the checks build a throwaway
// one just to read the limits.
struct environment {
    explicit environment(unsigned hardware_threads) : pool(hardware_threads) {
        // Has to come first: the lines below replace some of these limits, and the loop over the
        // combinations needs them filled in.
        test::set_room_device_limits(caps);
        caps.sampling_frequencies = {&basic_sampling_frequency::f48000, &basic_sampling_frequency::f96000};
        // Metric distances run from 0 to 900 cm in steps of 5 cm, at 34.3 cm per millisecond; the
        // divisor 100 splits 345 into "3.45 m".
        caps.distance_table.add_unit(1, "{}.{:02} m", 0, 900, 5, 34.3, 100);
        const speaker_combination_capabilities speakers{false, {40, 60, 80, 100, 120, 150, 200}, {}, 200};
        for (auto* g : caps.combinations) ctx.capabilities.insert({g, speakers});
        // `at` throws for a missing key, so the loop above must already have entered the
        // subwoofers. Their entry then gets its own, shorter list of crossover frequencies.
        ctx.capabilities.at(basic_speaker_combination::subwoofers()) = {false, {60, 80}, {}, 0};
        // Pins the front left to 300 cm; the other distances follow from their delay relative to
        // it.
        ctx.norm = measurement_context::distance_norm{basic_speaker::left(), distance_units::Metric, 300.0};
    }
    calculator_base_args args() { return {pool, LOG_PIPELINE_TEST, caps, ctx}; }

    worker_threadpool pool;
    target_capabilities caps;
    test::fake_measurement_context ctx;
};

// Everything the pipeline produced for one profile.
struct outcome {
    speaker_mapping mapping;
    profile_curves averaged;
    // Levels as the levels step chose them. The balancing, the customizations, the targets and the
    // optimiser use these, not the edited ones.
    levels_t lv;
    // Levels completed again after the hand edit; no later step of the run reads them.
    levels_t refilled;
    speaker_values distances;
    customization_info customization;
    speaker_curves bass_managed;
    speaker_curves targets;
    equalization_result result;
    rate_equalizations per_rate;
    // The bass-managed curves with the designed equalisers applied, so comparing them with
    // `bass_managed` shows the effect of the equalisers alone.
    speaker_curves corrected;
};

// Built on the first call and then shared, so the recordings, the delays and the expected values
// come from the same placed speakers.
const std::vector<test::placed_speaker>& layout() {
    static const auto l = test::layout_5_1();
    return l;
}

// The sweeps are simulated on the first call and kept for the life of the process, so the second
// pipeline run works on identical input.
const measurements_table& measurements() {
    static const measurements_table m{{P1, test::measure(layout(), 3)}};
    return m;
}

// Runs the steps in the order their inputs demand: average, map, level, balance, customise, then
// targets and equalisers. It asserts nothing itself; the checks judge the returned outcome.
outcome run_pipeline(environment& env) {
    outcome o;
    o.averaged = combine_all(env.args())(measurements());
    o.mapping = mapper(env.args()).get_default_mappings(measurements());
    profile_curves curves = remap_all(env.args())(o.averaged, o.mapping);
    // The delays come from the layout, not from the sweeps. They go through the same mapping as
    // the curves, so that both end up under the same speakers.
    const profile_values delays =
        remap_all(env.args())(profile_values{{P1, test::delays_of(layout())}}, o.mapping);

    // Levels are taken from the curves before balancing, because balancing needs them as input.
    o.lv = levels(env.args())(curves.at(P1), P1);
    o.distances = normalize_delays(env.args())(distance_units::Metric, o.mapping.source_measurements, delays).at(P1);

    // The user raises the front left by 2 dB; completing the levels again keeps that.
    levels_t edited = o.lv;
    // The edit is made on a copy, so `o.lv` keeps the automatic offsets for the steps below.
    edited.speaker_level.at(basic_speaker::left()).db_offset += 2.0;
    o.refilled = fill_missing_levels(env.args())(edited, curves.at(P1), P1);

    const profile_levels lv{{P1, o.lv}};
    const profile_curves balanced = balance_all(env.args())(curves, lv);
    // The detection works on a copy, which leaves `balanced` as it was for the bass management,
    // the targets and the optimiser.
    profile_curves working = balanced;
    // With no customizations passed in, everything counts as missing and is detected from the
    // curves and levels.
    o.customization = fill_missing_customizations(env.args())({}, working, lv).at(P1);
    const profile_customizations cust{{P1, o.customization}};
    o.bass_managed = make_bass_managed(env.args())(balanced, cust, lv).at(P1);
    o.targets = make_targets(env.args())(balanced, cust, lv).at(P1);

    // The optimiser gets the balanced curves together with the customizations, not the
    // bass-managed curves.
    o.result = optimize(env.args())(balanced.at(P1), {20.0, 20000.0}, o.lv, o.customization, P1);
    o.per_rate = optimize_all(env.args())(o.result, P1);
    // Applies the design to the bass-managed curves, the same ones the targets are later compared
    // with.
    o.corrected = equalizer(env.args())(o.bass_managed, o.result);
    return o;
}


void check_MappingEnablesEveryMeasuredGroup(const outcome& o) {
    SCOPED_TRACE("MappingEnablesEveryMeasuredGroup");
    EXPECT_TRUE(o.mapping.profile_enables.at(P1));
    EXPECT_EQ(o.mapping.profile_names.at(P1), "Profile1");
    const auto& enables = o.mapping.spkr_enables.at(P1);
    ASSERT_EQ(enables.size(), 4u);  // no backs in a 5.1 layout
    for (const auto& [group, on] : enables) EXPECT_TRUE(on) << group->name();
    ASSERT_EQ(o.averaged.at(P1).size(), layout().size());
    // The curve's text must still name its speaker after the three positions were averaged into
    // one curve.
    for (const auto& [spkr, curve] : o.averaged.at(P1)) EXPECT_EQ(curve.GetText(), spkr->name());
}

// Works out the expected band levels from the simulated rooms and compares differences to the
// front left, so a constant shared by all levels cancels out.
void check_LevelsMatchInjectedGainsAndResponses(const outcome& o) {
    SCOPED_TRACE("LevelsMatchInjectedGainsAndResponses");
    environment env(1);
    const auto& axis = o.averaged.at(P1).begin()->second.x();
    std::map<speaker const*, double> expected;
    for (const auto& p : layout()) {
        // The level is taken over the speaker's own sensitivity range, so a subwoofer and a front
        // speaker need not share a band.
        const auto [lo, hi] = p.spkr->sensitivity_range();
        expected[p.spkr] = test::band_level_db(p.room, axis, lo, hi);
    }
    speaker const* ref = basic_speaker::left();
    const double measured_ref = o.lv.speaker_level.at(ref).db_spl;
    for (const auto& [spkr, level] : o.lv.speaker_level) {
        EXPECT_NEAR(level.db_spl - measured_ref, expected[spkr] - expected[ref], 0.5) << spkr->name();
        // Offsets come in half-dB steps: a speaker 2.7 dB below the reference gives lround(5.4) /
        // 2 = 2.5. The result is then held within the trim limit.
        const double trim = std::clamp(std::lround((o.lv.reference_level.db_spl - level.db_spl) * 2.0) / 2.0,
                                       -env.caps.trim_limit_db, env.caps.trim_limit_db);
        EXPECT_DOUBLE_EQ(level.db_offset, trim) << spkr->name();
    }
}

void check_DistancesAreTheQuantisedShiftedDelays(const outcome& o) {
    SCOPED_TRACE("DistancesAreTheQuantisedShiftedDelays");
    // This is about -1.25 ms. A speaker arriving at 12 ms would thus lie at 34.3 * 10.746 = 368.6
    // cm, which the 5 cm step turns into 370.
    const double offset = 300.0 / 34.3 - 10.0;  // the front left's norm: 300 cm at 10 ms
    ASSERT_EQ(o.distances.size(), layout().size());
    EXPECT_DOUBLE_EQ(o.distances.at(basic_speaker::left()), 300.0);
    for (const auto& p : layout()) {
        const double exact = 34.3 * (p.delay_ms + offset);  // every distance is inside 0 .. 900
        const double d = o.distances.at(p.spkr);
        // Rounding to a 5 cm step can move a distance by at most half a step.
        EXPECT_LE(std::fabs(d - exact), 2.5) << p.spkr->name();
        EXPECT_DOUBLE_EQ(std::fmod(d, 5.0), 0.0) << p.spkr->name();
    }
}

void check_CenterRollingOffAt80HzIsCrossedOverAtOrNextTo80Hz(const outcome& o) {
    SCOPED_TRACE("CenterRollingOffAt80HzIsCrossedOverAtOrNextTo80Hz");
    const auto& info = o.customization.speaker_combination_infos.at(basic_speaker_combination::centers());
    EXPECT_EQ(info.high_pass_order, speaker_info_t::small);
    // 80 Hz and its two neighbours in the crossover list of the environment are accepted, since
    // the detection may settle one step to either side.
    EXPECT_TRUE(info.fx == 60 || info.fx == 80 || info.fx == 100) << info.fx;
    EXPECT_EQ(o.customization.subwoofer_combination_infos.size(), 1u);
}

void check_ManualLevelEditSurvivesCompletingTheLevels(const outcome& o) {
    SCOPED_TRACE("ManualLevelEditSurvivesCompletingTheLevels");
    for (const auto& [spkr, level] : o.refilled.speaker_level) {
        // Recomputes the automatic offset from the completed levels, so the 2 dB have to appear on
        // the front left and nowhere else. There is no clamp here, so the offsets must lie inside
        // the trim limit.
        const double automatic = std::lround((o.refilled.reference_level.db_spl - level.db_spl) * 2.0) / 2.0;
        EXPECT_DOUBLE_EQ(level.db_offset, automatic + (spkr == basic_speaker::left() ? 2.0 : 0.0)) << spkr->name();
    }
}

void check_EverySpeakerHasOneEqualiserPerRateConvertedFromTheDesign(const outcome& o) {
    SCOPED_TRACE("EverySpeakerHasOneEqualiserPerRateConvertedFromTheDesign");
    environment env(1);
    ASSERT_EQ(o.per_rate.size(), layout().size());
    for (const auto& [spkr, rates] : o.per_rate) {
        ASSERT_EQ(rates.size(), 2u);
        auto it = rates.begin();
        EXPECT_EQ(it->first, &basic_sampling_frequency::f48000);
        EXPECT_EQ(std::next(it)->first, &basic_sampling_frequency::f96000);
        for (const auto& [rate, eq] : rates) {
            // The design is made at 96 kHz, the highest rate of the environment. Loading it into a
            // fresh optimiser and changing the rate must give what the pipeline produced.
            Optimizer direct(96000.0);
            direct.set_eq(o.result.equalizations.at(spkr));
            direct.ChangeFS(rate->hz());
            const auto expected = direct.get_eq();
            EXPECT_DOUBLE_EQ(eq.gain, expected.gain);
            ASSERT_EQ(eq.biquads.size(), expected.biquads.size());
            // Compared without a tolerance: both sides are expected to take the same conversion,
            // so the coefficients must agree exactly.
            for (std::size_t i = 0; i < eq.biquads.size(); ++i) EXPECT_EQ(eq.biquads[i], expected.biquads[i]);
        }
        // At the design rate the equaliser is the design itself.
        EXPECT_EQ(rates.at(&basic_sampling_frequency::f96000).biquads, o.result.equalizations.at(spkr).biquads);
    }
}

// RMS in dB of (curve - target) over the band, after removing the mean difference.
double band_error_db(const CCurve& curve, const CCurve& target, frequency_range_t band) {
    // Copies, because the conversion to dB changes a curve in place.
    CCurve c = curve;
    CCurve t = target;
    c.ToDbPolar();
    t.ToDbPolar();
    std::vector<double> d;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double f = t.x()[i];
        if (f < band.first || f > band.second) continue;
        // The curve is interpolated at the target's frequency, so the two need not share an axis.
        d.push_back(c.InterpPt(f, 0).first - t.a()[i]);
    }
    // Differences of 3, 3 and 3 dB give an error of 0, while 1 and 3 dB give a mean of 2 and an
    // error of 1. With no point in the band the result is NaN, and the comparison in the caller
    // fails.
    double mean = 0.0;
    for (double v : d) mean += v;
    mean /= static_cast<double>(d.size());
    double sq = 0.0;
    for (double v : d) sq += (v - mean) * (v - mean);
    return std::sqrt(sq / static_cast<double>(d.size()));
}

void check_CorrectedResponseIsCloserToTheTargetInEveryBand(const outcome& o) {
    SCOPED_TRACE("CorrectedResponseIsCloserToTheTargetInEveryBand");
    environment env(1);
    const AutoDetector detector(96000.0);
    for (const auto& p : layout()) {
        const frequency_range_t limits{env.caps.min_eq_frequency, env.caps.max_eq_frequency};
        frequency_range_t band;
        // Subwoofer groups and speaker groups keep their customizations in separate maps, so the
        // lookup depends on the kind of speaker.
        if (p.spkr->isSub()) {
            band = detector.optimal_eq_range(o.customization.subwoofer_combination_infos.at(p.spkr->combination()),
                                             {20.0, 20000.0}, limits);
        } else {
            band = detector.optimal_eq_range(o.customization.speaker_combination_infos.at(p.spkr->combination()),
                                             {20.0, 20000.0}, limits);
        }
        const double before = band_error_db(o.bass_managed.at(p.spkr), o.targets.at(p.spkr), band);
        const double after = band_error_db(o.corrected.at(p.spkr), o.targets.at(p.spkr), band);
        // The error has to fall by more than 40 percent: from 5 dB it must come below 3 dB.
        EXPECT_LT(after, 0.6 * before) << p.spkr->name() << " " << band.first << ".." << band.second << " Hz: "
                                       << before << " -> " << after << " dB";
    }
    EXPECT_LT(o.result.rms_error_final, o.result.rms_error_initial);
}

void check_FanOutCompletesOnAPoolForOneHardwareThread(const outcome& two) {
    SCOPED_TRACE("FanOutCompletesOnAPoolForOneHardwareThread");
    // Nested fan-outs (per profile, then per speaker) on the smallest pool; short cascades keep
    // the fit cheap, everything before it must come out as with two threads.
    environment env(1);
    // Set before the run, since the optimiser picks it up there. The levels, distances and
    // customizations are settled earlier and can be compared exactly; for the equalisers just the
    // counts are.
    env.ctx.biquads = 2;
    const outcome one = run_pipeline(env);
    EXPECT_EQ(one.lv, two.lv);
    EXPECT_EQ(one.distances, two.distances);
    EXPECT_EQ(one.customization, two.customization);
    ASSERT_EQ(one.result.equalizations.size(), layout().size());
    for (const auto& [spkr, eq] : one.result.equalizations) EXPECT_EQ(eq.biquads.size(), 2u) << spkr->name();
    EXPECT_EQ(one.per_rate.size(), layout().size());
}

// One test, so that the recordings are processed and the pipeline run once per process.
TEST(Pipeline, FromSweepsToEqualisersAtEveryRate) {
    environment env(2);
    // The checks share this one outcome. A failed ASSERT leaves just the check it stands in, so
    // the later ones still run.
    const outcome o = run_pipeline(env);
    check_MappingEnablesEveryMeasuredGroup(o);
    check_LevelsMatchInjectedGainsAndResponses(o);
    check_DistancesAreTheQuantisedShiftedDelays(o);
    check_CenterRollingOffAt80HzIsCrossedOverAtOrNextTo80Hz(o);
    check_ManualLevelEditSurvivesCompletingTheLevels(o);
    check_EverySpeakerHasOneEqualiserPerRateConvertedFromTheDesign(o);
    check_CorrectedResponseIsCloserToTheTargetInEveryBand(o);
    // Runs the pipeline a second time, on the recordings already held, and compares it with the
    // first outcome.
    check_FanOutCompletesOnAPoolForOneHardwareThread(o);
}

}  // namespace
}  // namespace qor::calculations
