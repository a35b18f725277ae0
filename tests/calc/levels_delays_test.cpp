/*
 * Checks how measured levels become a reference level and per-speaker offsets, how offsets turn
 * into trims and balanced curves, and how delays become distances. Level tests feed flat curves to
 * levels(), whose result goes on to the trim lookup, fill_missing_levels() or balance_all(). Delay
 * tests anchor one speaker at a set distance and place the others relative to it. Each test builds
 * its own environment and changes the caps or context before the call that reads them; the
 * captured log is the state shared between tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "calc/level_calculators.h"
#include "calc/normalize_delays.h"
#include "calc_environment.h"
#include "support/log_capture.h"

namespace qor::calculations {
namespace {

using namespace test_env;

// Runs while this file's globals are initialised, so the capture is in place before a test body
// logs; the log_contains() checks depend on it.
const bool capture = qor::test::install_log_capture();

speaker const* const FL = basic_speaker::left();
speaker const* const FR = basic_speaker::right();
speaker const* const C = basic_speaker::center();

TEST(Levels, ReferenceAndOffsets) {
    struct row {
        const char* name;
        std::int32_t mode;
        double k;
        double a, b;  // measured levels of FL and FR
        double ref, off_a, off_b;
        bool calibration_message;
    };
    // In each row the offset is the reference minus the speaker's level. In the second the
    // reference is the middle of 60 and 66, so 63 gives 3 and -3; in the third it is the lower
    // level, so 70 - 78 gives -8.
    const row rows[] = {
        {"mode 1, the 75 dB reference fits", 1, 1, 70, 78, 75, 5, -3, false},
        {"mode 1, too far apart: the rounded middle", 1, 2, 60, 66, 63, 3, -3, true},
        {"mode 0: the quietest speaker", 0, 1, 70, 78, 70, 0, -8, false},
    };
    for (const auto& r : rows) {
        environment env;
        env.caps.level_mode = r.mode;
        env.caps.trim_limit_db = 24;
        env.caps.reference_level_db = 75;
        env.caps.level_steps_per_db = r.k;
        // The second row logs the message and the third expects it absent, so text left from one
        // row would fail the next.
        qor::test::clear_captured_log();
        speaker_curves curves{{FL, flat_db(r.a)}, {FR, flat_db(r.b)}};
        const levels_t lv = levels(env.args())(curves, P1);
        EXPECT_NEAR(lv.speaker_level.at(FL).db_spl, r.a, 1e-9) << r.name;
        EXPECT_DOUBLE_EQ(lv.reference_level.db_spl, r.ref) << r.name;
        EXPECT_EQ(lv.reference_level.db_offset, 0.0) << r.name;
        EXPECT_DOUBLE_EQ(lv.speaker_level.at(FL).db_offset, r.off_a) << r.name;
        EXPECT_DOUBLE_EQ(lv.speaker_level.at(FR).db_offset, r.off_b) << r.name;
        EXPECT_EQ(qor::test::log_contains("because 75 dB reference could not be set"), r.calibration_message) << r.name;
    }
}

// The second argument is steps per dB: 2.26 * 2 = 4.52 rounds to 5 steps, which is 2.5 dB.
TEST(Levels, RoundingToTheDeviceStep) {
    EXPECT_EQ(round_to_step(2.26, 2), 2.5);
    EXPECT_EQ(round_to_step(2.26, 1), 2.0);
    EXPECT_EQ(round_to_step(-2.25, 2), -2.5);  // halves away from zero
}

TEST(Levels, TrimIsClampedToTheLimit) {
    environment env;
    env.caps.trim_limit_db = 6;
    levels_t lv;
    lv.reference_level = {75, 1};
    lv.speaker_level.insert({FL, {60, 0}});
    lv.speaker_level.insert({FR, {73.2, 0}});
    // The reference's own offset counts: 75 + 1 - 60 = 16 is cut to the limit of 6. For FR, 76 -
    // 73.2 = 2.8 rounds to 3; without the offset it would be 1.8 and round to 2.
    EXPECT_EQ(levels(env.args())(lv, FL), 6.0);
    EXPECT_EQ(levels(env.args())(lv, FR), 3.0);
    EXPECT_THROW(levels(env.args())(lv, C), std::out_of_range);
}

TEST(Levels, SilentBandReadsMinus800AndMarksTheCurve) {
    environment env;
    // Zero amplitude has no finite level in dB, so the result is a floor of -800. The call also
    // writes its mark into the curves passed in.
    speaker_curves curves{{FL, flat_db(70)}, {C, flat(0.0)}};
    const levels_t lv = levels(env.args())(curves, P1);
    EXPECT_NEAR(lv.speaker_level.at(C).db_spl, -800.0, 1e-6);
    EXPECT_EQ(curves.at(C).GetText(), "bad level");
    EXPECT_TRUE(qor::test::log_contains("got weird level in sensitivty meas for Profile 1[Center]"));
}

TEST(Levels, NoCountingSpeakerAimsAtTheDeviceReference) {
    environment env;
    env.caps.level_mode = 1;
    // Only C counts towards the reference and C has no curve, so the reference falls back to 75.
    // FL still gets its offset, 75 - 70 = 5.
    env.caps.reference_speakers = {C};
    speaker_curves curves{{FL, flat_db(70)}};
    const levels_t lv = levels(env.args())(curves, P1);
    EXPECT_EQ(lv.reference_level.db_spl, 75.0);
    EXPECT_EQ(lv.speaker_level.at(FL).db_offset, 5.0);
    speaker_curves none;
    EXPECT_TRUE(levels(env.args())(none, P1).speaker_level.empty());
}

TEST(FillMissingLevels, ManualAdjustmentIsKeptAndNewSpeakersAreAutomatic) {
    environment env;
    env.caps.level_mode = 0;
    speaker_curves curves{{FL, flat_db(70)}, {FR, flat_db(72)}};
    levels_t old = levels(env.args())(curves, P1);
    old.speaker_level.at(FR).db_offset += 2.0;  // the user's edit: -2 becomes 0
    old.reference_level.db_offset = 1.5;
    // The new speaker is the quietest, so the reference drops from 70 to 66 and the automatic
    // offsets become -4 for FL and -6 for FR. FR's edit survives as a difference of 2 on top of
    // the new automatic value, not as the old absolute offset of 0.
    curves.insert({C, flat_db(66)});
    const levels_t result = fill_missing_levels(env.args())(old, curves, P1);
    EXPECT_NEAR(result.reference_level.db_spl, 66.0, 1e-9);
    EXPECT_EQ(result.reference_level.db_offset, 1.5);
    EXPECT_EQ(result.speaker_level.at(FL).db_offset, -4.0);
    EXPECT_EQ(result.speaker_level.at(FR).db_offset, -6.0 + 2.0);
    EXPECT_EQ(result.speaker_level.at(C).db_offset, 0.0);
    EXPECT_NEAR(result.speaker_level.at(C).db_spl, 66.0, 1e-9);
    // All profiles: a profile without levels starts from nothing.
    profile_curves all{{P1, curves}, {P2, {{FL, flat_db(80)}}}};
    const profile_levels filled = fill_missing_levels(env.args())(profile_levels{{P1, old}}, all);
    EXPECT_EQ(filled.at(P1), result);
    EXPECT_EQ(filled.at(P2).speaker_level.at(FL).db_offset, 0.0);
}

TEST(Balance, OffsetsAreAppliedInDbPolar) {
    environment env;
    levels_t lv;
    lv.speaker_level.insert({FL, {70, -6}});
    lv.speaker_level.insert({FR, {70, 0}});
    const profile_curves curves{{P1, {{FL, flat_db(70)}, {FR, flat_db(70)}}}};
    const profile_curves out = balance_all(env.args())(curves, profile_levels{{P1, lv}});
    const CCurve& fl = out.at(P1).at(FL);
    EXPECT_EQ(fl.format(), CVECT_DB_POLAR);
    EXPECT_NEAR(fl.a()[3], 64.0, 1e-9);
    EXPECT_NEAR(out.at(P1).at(FR).a()[3], 70.0, 1e-9);
    // A profile that has curves but no levels is an error, not a profile left unbalanced.
    EXPECT_THROW(balance_all(env.args())(curves, profile_levels{}), std::out_of_range);
}

struct delays_env : environment {
    delays_env() {
        // Unit 1 runs from 0 to 900 in steps of 5 at 34.3 per ms; unit 0 runs from 0 to 300 in
        // steps of 1 at 1 per ms, which keeps the shifting cases easy to follow.
        caps.distance_table.add_unit(1, "{}.{:02} m", 0, 900, 5, 34.3, 100);
        caps.distance_table.add_unit(0, "{}", 0, 300, 1, 1.0, 1);
    }
};

TEST(NormalizeDelays, NormSpeakerSitsAtItsDistance) {
    delays_env env;
    env.ctx.norm = measurement_context::distance_norm{FL, distance_units::Metric, 300.0};
    // FR lies 2 ms beyond the norm speaker: 300 + 2 * 34.3 = 368.6 before rounding.
    const speaker_values out = normalize_delays(env.args())({{FL, 10.0}, {FR, 12.0}}, distance_units::Metric, P1);
    EXPECT_EQ(out.at(FL), 300.0);
    EXPECT_EQ(out.at(FR), 370.0);  // 368.6 on the step of 5
}

TEST(NormalizeDelays, ShiftingIntoTheRange) {
    struct row {
        const char* name;
        double fr_ms, c_ms;
        double fl, fr, c;
    };
    // The norm puts FL at 120 (unit 0: 1 unit per ms, range 0 .. 300).
    const row rows[] = {
        {"below the minimum: the nearest moves to 0", 80, -160, 160, 240, 0},
        {"inside the range: unchanged", 80, -100, 120, 200, 20},
        {"beyond the maximum after shifting: cut", 250, -160, 160, 300, 0},
    };
    for (const auto& r : rows) {
        delays_env env;
        env.ctx.norm = measurement_context::distance_norm{FL, distance_units::Imperial, 120.0};
        const speaker_values out =
            normalize_delays(env.args())({{FL, 0.0}, {FR, r.fr_ms}, {C, r.c_ms}}, distance_units::Imperial, P1);
        EXPECT_EQ(out.at(FL), r.fl) << r.name;
        EXPECT_EQ(out.at(FR), r.fr) << r.name;
        EXPECT_EQ(out.at(C), r.c) << r.name;
    }
}

TEST(NormalizeDelays, FailuresAndEmptyTables) {
    delays_env env;
    // The default norm names the "None" speaker, which was never measured.
    EXPECT_THROW(normalize_delays(env.args())({{FL, 1.0}}, distance_units::Metric, P1), std::out_of_range);
    // With nothing to place, the norm speaker is not looked up, so the unmeasured default does no
    // harm here.
    EXPECT_TRUE(normalize_delays(env.args())({}, distance_units::Metric, P1).empty());
    // P1 has no values, so the exception comes from the empty profile map, not from the norm.
    EXPECT_THROW(normalize_delays(env.args())(distance_units::Metric, {}, profile_values{{P1, {}}}), std::out_of_range);
    env.ctx.norm = measurement_context::distance_norm{FL, distance_units::Metric, 300.0};
    const profile_values all = normalize_delays(env.args())(distance_units::Metric, {{P1, P2}, {P2, P2}},
                                                            profile_values{{P1, {{FL, 10.0}}}, {P2, {}}});
    EXPECT_EQ(all.at(P1).at(FL), 300.0);
    EXPECT_TRUE(all.at(P2).empty());
    // An unknown unit gives zeros.
    EXPECT_EQ(normalize_delays(env.args())({{FL, 10.0}}, static_cast<distance_units>(7), P1).at(FL), 0.0);
}

}  // namespace
}  // namespace qor::calculations
