/*
 * Runs the steps that lead from measured curves to settings, targets and equalizers, and compares
 * them mostly with numbers worked out by hand. auto_detect chooses a crossover for each group,
 * fill_missing_customizations combines such choices with older ones, make_targets and
 * make_bass_managed shape curves by them, and optimize_all and equalizer work on a finished
 * result. A test prepares the capabilities before it builds a step with args(). Log checks read a
 * shared capture, so it is cleared ahead of the run they are about.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "calc/auto_detect.h"
#include "calc/bass_management.h"
#include "calc/optimize.h"
#include "calc/optimizer/optimizer.h"
#include "calc/speaker_combination_capabilities.h"
#include "dsp/auto_detector.h"
#include "dsp/frequency_domain_biquad.h"
#include "dsp/target_filters.h"
#include "calc_environment.h"
#include "support/log_capture.h"
#include "support/rooms/synthetic_room.h"

namespace qor::calculations {
namespace {

using namespace test_env;

// Runs during static initialisation, ahead of the tests, so the capture is already in place for
// them; the variable is there to give the call a home at namespace scope.
const bool capture = qor::test::install_log_capture();

speaker const* const FL = basic_speaker::left();
speaker const* const FR = basic_speaker::right();
speaker const* const C = basic_speaker::center();
speaker const* const SUB1 = basic_speaker::subwoofer1();
speaker const* const SUB2 = basic_speaker::subwoofer2();
auto* const FRONTS = basic_speaker_combination::fronts();
auto* const SUBS = basic_speaker_combination::subwoofers();

// The offset is added to db for the target level, so 75 with an offset of 2 aims at 77 dB.
levels_t level_of(double db, double offset = 0.0) {
    levels_t lv;
    lv.reference_level = {db, offset};
    return lv;
}

// The ceiling is the smaller of 5000 and the device's own limit: 20000 gives 5000, 400 gives 400.
TEST(AutoDetect, EqCeilingIsCappedAt5kHz) {
    environment env;
    env.caps.max_eq_frequency = 20000;
    EXPECT_EQ(auto_detect(env.args()).eq_ceiling(), 5000u);
    env.caps.max_eq_frequency = 400;
    EXPECT_EQ(auto_detect(env.args()).eq_ceiling(), 400u);
}

TEST(AutoDetect, SpeakerGroupsAreNeverCrossedBelowTheSubwoofers) {
    // One candidate each, so the detector's choice is known: subwoofers at 80 and 120 Hz, the
    // fronts at 60 Hz with a ceiling of 100 Hz.
    environment env;
    env.ctx.capabilities.insert({basic_speaker_combination::subwoofer1(), {false, {80}, {}, 0}});
    env.ctx.capabilities.insert({basic_speaker_combination::subwoofer2(), {false, {120}, {}, 0}});
    // The only candidate, 60 Hz, lies below the subwoofers. It is raised towards the higher of
    // their crossovers, 120, and stopped by the ceiling, which leaves 100.
    env.ctx.capabilities.insert({FRONTS, {false, {60}, {}, 100}});
    speaker_curves curves{{FL, flat_db(75)}, {FR, flat_db(75)}, {SUB1, flat_db(75)}, {SUB2, flat_db(75)}};
    qor::test::clear_captured_log();
    const customization_info c = auto_detect(env.args())(curves, level_of(75), P1);
    EXPECT_EQ(c.subwoofer_combination_infos.at(basic_speaker_combination::subwoofer1()).fx, 80u);
    EXPECT_EQ(c.subwoofer_combination_infos.at(basic_speaker_combination::subwoofer2()).fx, 120u);
    EXPECT_EQ(c.speaker_combination_infos.at(FRONTS).fx, 100u);
    // Settings are kept per group, not per speaker: Front Left creates the entry for Fronts and
    // Front Right finds it there.
    EXPECT_TRUE(qor::test::log_contains("Info new. Profile 1:Fronts => Front Left"));
    EXPECT_TRUE(qor::test::log_contains("Info existed. Profile 1:Fronts => Front Right"));
    EXPECT_TRUE(qor::test::log_contains("Profile 1 room gain = "));
    // The single-group operation raises to the lowest subwoofer crossover instead.
    const speaker_info_t one = auto_detect(env.args())
                                   .speaker_info(curves, c.subwoofer_combination_infos, level_of(75), c.room_curve, P1,
                                                 FRONTS);
    EXPECT_EQ(one.fx, 80u);
}

TEST(AutoDetect, WithoutSubwooferAFullRangeGroupUsesItsOwnList) {
    environment env;
    // The flag lets the group run full range when there is no subwoofer, and its candidates then
    // come from the list starting at 15 instead of from {100}.
    env.ctx.capabilities.insert({FRONTS, {true, {100}, {15, 20, 30, 40}, 100}});
    speaker_curves curves{{FL, flat_db(80)}};
    const customization_info c = auto_detect(env.args())(curves, level_of(75), P1);
    // Loud down to 15 Hz: full range, the list's first candidate.
    EXPECT_EQ(c.speaker_combination_infos.at(FRONTS).high_pass_order, speaker_info_t::flat);
    EXPECT_EQ(c.speaker_combination_infos.at(FRONTS).fx, 15u);
    // The added subwoofer curve is the only change, and it turns the fronts from flat at 15 Hz
    // into small at 100 Hz.
    speaker_curves with_sub{{FL, flat_db(80)}, {SUB1, flat_db(80)}};
    const customization_info s = auto_detect(env.args())(with_sub, level_of(75), P1);
    EXPECT_EQ(s.speaker_combination_infos.at(FRONTS).high_pass_order, speaker_info_t::small);
    EXPECT_EQ(s.speaker_combination_infos.at(FRONTS).fx, 100u);
}

// A speaker that rolls off at `fc` (4th order) in a room that lifts the bass by `room_db` below
// 200 Hz; polar, on 12 points per octave.
CCurve speaker_in_room(double fc, double room_db) {
    std::vector<double> x, a;
    for (double f = 10.0; f <= 20000.0; f *= std::pow(2.0, 1.0 / 12.0)) {
        x.push_back(f);
        // The eighth power makes the 4th order slope. With fc at 80 the level is 3 dB down at 80
        // Hz, about 72 dB, and 24 dB down an octave lower, about 51 dB at 40 Hz.
        a.push_back(75.0 - 10.0 * std::log10(1.0 + std::pow(fc / f, 8.0)));
    }
    CCurve c(x.size(), CINDX_FREQUENCY, CVECT_DB_POLAR, a.data(), nullptr, x.data());
    // Linear magnitudes from here on, since the Mult below is meant as a factor and not as
    // decibels.
    c.ToPolar();
    const CBiquad shelf = target_filters::low_shelf(200, room_db, 48000);
    shelf.ApplyResponseTo(c);
    // Divides out the shelf's gain at half the sampling rate, so the top of the curve stays at its
    // level and only the bass is lifted.
    c.Mult(1.0 / shelf.getGainAt(24000), 0);
    return c;
}

// The second pass sees the room curve and would move the crossover; it settles between its own
// choice and the first pass's (the candidate nearest their geometric mean), so that the room
// curve does not drag the crossover all the way.
TEST(AutoDetect, SecondPassSettlesBetweenBothPassesCrossovers) {
    const std::vector<freq_t> candidates{40, 50, 60, 70, 80, 90, 100, 110, 120, 150, 180, 200, 240};
    environment env;
    // The ceiling of 250 lies above the highest candidate, 240, so it cannot influence the choice.
    env.ctx.capabilities.insert({FRONTS, {false, candidates, {}, 250}});
    speaker_curves curves{{FL, speaker_in_room(80, 3)}};
    const customization_info c = auto_detect(env.args())(curves, level_of(75), P1);
    // Without a detected room gain the second pass would lack the very thing it is expected to
    // react to.
    ASSERT_GT(c.room_curve.room_gain_level, 0.0);

    // What each pass would choose on its own.
    const AutoDetector detector(48000);
    const auto& qualities = speaker_combination_capabilities::get_valid_qs_descending();
    // OptSpkr takes pointers to curves it may change, so each call gets a fresh one.
    CCurve for_first = speaker_in_room(80, 3), for_second = speaker_in_room(80, 3);
    // The two calls differ in the room curve alone: an empty one here, the detected one for the
    // second pass.
    const freq_t first = detector.OptSpkr(candidates, qualities, {&for_first}, 75, false, {}, 5000, nullptr).fx;
    const freq_t second =
        detector.OptSpkr(candidates, qualities, {&for_second}, 75, false, c.room_curve, 5000, nullptr).fx;
    EXPECT_EQ(first, 90u);
    EXPECT_EQ(second, 110u);
    // sqrt(90 * 110) is 99.5, and the candidate nearest to it is 100.
    EXPECT_EQ(c.speaker_combination_infos.at(FRONTS).fx, 100u);
    EXPECT_EQ(c.speaker_combination_infos.at(FRONTS).high_pass_order, speaker_info_t::small);
}

TEST(FillMissingCustomizations, KeepsOldChoicesExceptACrossoverToLostSubwoofers) {
    // The flag says whether the fronts may run full range once the subwoofer is gone. With false
    // the old 70 Hz entry stays, with true it is replaced.
    for (bool full_range_without_sub : {false, true}) {
        environment env;
        env.ctx.capabilities.insert({FRONTS, {full_range_without_sub, {100}, {15, 20}, 100}});
        env.ctx.capabilities.insert({basic_speaker_combination::centers(), {false, {100}, {}, 100}});
        customization_info old;
        old.room_curve.room_gain_level = 4.5;
        old.speaker_combination_infos.insert({FRONTS, {70, speaker_info_t::small, 12.0, 3000}});
        old.speaker_combination_infos.insert({basic_speaker_combination::centers(), {90, speaker_info_t::small, 8.0, 2000}});
        old.subwoofer_combination_infos.insert({SUBS, {80, subwoofer_info_t::flat, 15, 15}});
        speaker_curves curves{{FL, flat_db(80)}, {C, flat_db(80)}};  // the subwoofer is gone
        const customization_info c = fill_missing_customizations(env.args())(&old, curves, level_of(75), P1);
        EXPECT_EQ(c.room_curve, old.room_curve);
        // The centers may not run full range in either round, so their 90 Hz entry survives even
        // without a subwoofer to cross over to.
        EXPECT_EQ(c.speaker_combination_infos.at(basic_speaker_combination::centers()),
                  old.speaker_combination_infos.at(basic_speaker_combination::centers()));
        EXPECT_EQ(c.speaker_combination_infos.at(FRONTS) == old.speaker_combination_infos.at(FRONTS),
                  !full_range_without_sub);
        // The old subwoofer entry is dropped, as no curve belongs to it any more.
        EXPECT_TRUE(c.subwoofer_combination_infos.empty());
        // Without an old customisation: the plain detection.
        speaker_curves again{{FL, flat_db(80)}, {C, flat_db(80)}};
        EXPECT_EQ(fill_missing_customizations(env.args())(nullptr, again, level_of(75), P1),
                  auto_detect(env.args())(curves, level_of(75), P1));
    }
}

customization_info fronts_and_sub() {
    customization_info c;
    // This gain lifts the managed subwoofer from 75 to 78 dB in the next test.
    c.room_curve.room_gain_level = 3.0;
    c.speaker_combination_infos.insert({FRONTS, {80, speaker_info_t::small, 30.0, 5000}});
    c.subwoofer_combination_infos.insert({SUBS, {80, subwoofer_info_t::flat, 15, 15}});
    return c;
}

TEST(Targets, NamesLevelsAndSubwooferRoomGain) {
    environment env;
    speaker const* sub = basic_speaker::subwoofer();
    const profile_curves curves{{P1, {{FL, flat_db(75)}, {FR, flat_db(75)}, {sub, flat_db(75)}}}};
    const profile_customizations cust{{P1, fronts_and_sub()}};
    // Held by value, because the table that at() reads from is a temporary and ends with this
    // statement.
    const auto targets = make_targets(env.args())(curves, cust, {{P1, level_of(75)}}).at(P1);
    EXPECT_EQ(targets.at(FL).GetText(), "Fronts Target");
    EXPECT_EQ(targets.at(FR).GetText(), "Fronts Target");
    EXPECT_EQ(targets.at(sub).GetText(), "Subwoofers Target");

    const auto managed = make_bass_managed(env.args())(curves, cust, {{P1, level_of(75)}}).at(P1);
    // 75 dB of the curve plus 3.0 dB of room gain. Index 5 is at about 13 Hz, far below the 80 Hz
    // crossover.
    EXPECT_NEAR(managed.at(sub).a()[5], 78.0, 1e-9);
    EXPECT_EQ(managed.at(sub).format(), CVECT_DB_POLAR);

    // A reference offset moves every target by as much and leaves the subwoofer alone.
    const auto raised = make_targets(env.args())(curves, cust, {{P1, level_of(75, 2.0)}}).at(P1);
    for (auto* s : {FL, sub}) {
        for (std::size_t i = 0; i < raised.at(s).size(); ++i) {
            EXPECT_NEAR(raised.at(s).a()[i] - targets.at(s).a()[i], 2.0, 1e-9);
        }
    }
    const auto managed2 = make_bass_managed(env.args())(curves, cust, {{P1, level_of(75, 2.0)}}).at(P1);
    // Compared exactly, not within a tolerance: the offset must not enter the calculation of the
    // managed subwoofer at all.
    EXPECT_EQ(managed2.at(sub).a(), managed.at(sub).a());

    // A profile without curves gives an empty table, even though settings exist for it.
    EXPECT_TRUE(make_targets(env.args())(profile_curves{{P1, {}}}, cust, {{P1, level_of(75)}}).at(P1).empty());
    // A speaker whose group has no settings fails, after its neighbours finished.
    const profile_curves with_center{{P1, {{FL, flat_db(75)}, {C, flat_db(75)}}}};
    EXPECT_THROW(make_targets(env.args())(with_center, cust, {{P1, level_of(75)}}), std::out_of_range);
    // Here the whole profile is missing from the customisations, not just one group.
    EXPECT_THROW(make_targets(env.args())(curves, {}, {{P1, level_of(75)}}), std::out_of_range);
}

TEST(Optimize, ImprovementIsCutToOneDecimal) {
    // The first error is sqrt(12.5) = 3.5355, and (3.5355 - 1) / 3.5355 is 71.716 %, which is
    // given as 71.7.
    EXPECT_DOUBLE_EQ(improvement_percent(std::sqrt((9.0 + 16.0) / 2.0), 1.0), 71.7);
    // With no initial error the quotient would be zero by zero; the answer is 0 instead of NaN.
    EXPECT_EQ(improvement_percent(0.0, 0.0), 0.0);
}

TEST(Optimize, EmptyProfileHasZeroErrors) {
    environment env;
    qor::test::clear_captured_log();
    // Empty settings do no harm as long as there is no speaker to look them up for; both errors
    // stay zero and the summary is still logged.
    const equalization_result r = optimize(env.args())({}, {20, 20000}, level_of(75), {}, P1);
    EXPECT_TRUE(r.equalizations.empty());
    EXPECT_EQ(r.rms_error_initial, 0.0);
    EXPECT_EQ(r.rms_error_final, 0.0);
    EXPECT_TRUE(qor::test::log_contains("overall RMS error improved from 0.0000 to 0.0000 (0.0% improvement)"));
    // A speaker whose group has no settings is refused.
    EXPECT_THROW(optimize(env.args())({{FL, flat_db(75)}}, {20, 20000}, level_of(75), {}, P1), std::out_of_range);
}

channel_equalization_t design_at_192k() {
    channel_equalization_t eq;
    eq.gain = 0.8;
    // 20 kHz is above half of 32 kHz but below half of 48 kHz, so this section is lost at just one
    // of the rates used below.
    eq.biquads = {test::peaking_section({1000, 6, 2}, 192000), test::peaking_section({20000, -4, 3}, 192000),
                  test::peaking_section({120, -5, 4}, 192000)};
    return eq;
}

TEST(OptimizeAll, EveryRateIsConvertedFromTheDesign) {
    environment env;
    env.caps.sampling_frequencies = {&basic_sampling_frequency::f32000, &basic_sampling_frequency::f48000,
                                     &basic_sampling_frequency::f192000};
    equalization_result r;
    r.equalizations.insert({FL, design_at_192k()});
    r.equalizations.insert({FR, design_at_192k()});
    qor::test::clear_captured_log();
    const rate_equalizations out = optimize_all(env.args())(r, P1);
    ASSERT_EQ(out.size(), 2u);
    for (const auto& [spkr, rates] : out) {
        ASSERT_EQ(rates.size(), 3u);
        // The iterator moves in step with the list of rates in the capabilities, so their order is
        // checked along with their content.
        auto it = rates.begin();
        for (auto* rate : env.caps.sampling_frequencies) {
            EXPECT_EQ(it->first, rate);
            // The expected sections start from the 192 kHz design for each rate. A step that
            // converted from one rate to the next would give different coefficients.
            Optimizer direct(192000);
            direct.set_eq(design_at_192k());
            direct.ChangeFS(rate->hz());
            EXPECT_EQ(it->second.biquads, direct.get_eq().biquads);
            ++it;
        }
        // At the design's own rate the coefficients have to come back unchanged.
        EXPECT_EQ(rates.at(&basic_sampling_frequency::f192000).biquads, design_at_192k().biquads);
    }
    // The section at 20 kHz cannot exist at 32 kHz: it is reported.
    EXPECT_TRUE(qor::test::log_contains("'Front Left' @ 32000 Hz: 1 section(s) resonating at or above"));
    // Half of 48000 is 24000, above the 20 kHz section, so there is nothing to report at this
    // rate.
    EXPECT_FALSE(qor::test::log_contains("@ 48000 Hz: 1 section(s)"));
}

TEST(Equalizer, CurvesOnlyForTheResultsSpeakers) {
    environment env;
    equalization_result r;
    channel_equalization_t eq;
    // There are no sections, so the response is the gain alone: 20 * log10(2), or 6.02 dB, at each
    // frequency.
    eq.gain = 2.0;
    r.equalizations.insert({FL, eq});
    const auto eq_curves = equalizer(env.args())(r);
    ASSERT_EQ(eq_curves.size(), 1u);
    EXPECT_NEAR(eq_curves.at(FL).a()[10], 20.0 * std::log10(2.0), 1e-9);
    CCurve in = flat_db(70);
    in.SetText("Front Left curve");
    // FR has a curve but no equalization and is left out; FL goes from 70 to 76.02 dB and keeps
    // its text.
    const auto applied = equalizer(env.args())({{FL, in}, {FR, flat_db(70)}}, r);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_NEAR(applied.at(FL).a()[10], 70.0 + 20.0 * std::log10(2.0), 1e-6);
    EXPECT_EQ(applied.at(FL).GetText(), "Front Left curve");
    // The opposite case, an equalization for FL without a curve to apply it to, is refused.
    EXPECT_THROW(equalizer(env.args())({{FR, flat_db(70)}}, r), std::out_of_range);
}

}  // namespace
}  // namespace qor::calculations
