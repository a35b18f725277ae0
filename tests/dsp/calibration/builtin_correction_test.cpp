/*
 * Checks the built-in microphone corrections from the identifier to the corrected curve. An
 * identifier selects a rule, which names a response table, a dB offset and an upper frequency
 * limit; the correction manager created from the same identifier then subtracts offset plus table
 * level from a measurement. The tests take these stages in turn: the rule lookup, the grids and
 * shapes of the tables, and finally the manager's effect on a curve. Shape tests bound the tables
 * by plausible microphone behaviour, so that a damaged row shows even where no exact value is
 * stored here.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/calibration/builtin_correction_rules.h"
#include "dsp/calibration/builtin_response_tables.h"
#include "dsp/calibration/curve_correction_manager.h"
#include "dsp/dsp_constants.h"
#include "table_level.h"

namespace {

using qor::builtin_correction_rule;
using qor::builtin_table;

// An empty want means that the identifier must match no rule at all, which differs from a rule
// with a zero offset.
struct rule_case {
    std::string id;
    std::optional<builtin_correction_rule> want;
};

TEST(builtin_correction_rules_test, identifiers_select_tables_offsets_and_ranges) {
    // The platform suffix matters as much as the device: 1b35_1019 reads table B on android but U
    // on mac, linux and windows. Internal phone microphones stop at 2000 Hz, the other rules at
    // 20000 Hz. The last rows pin down exact matching: a capital letter or a trailing space is
    // enough to find nothing.
    const rule_case cases[] = {
        {"1b35_1005_android", builtin_correction_rule{builtin_table::A, -128.5, 20000}},
        {"1b35_1006_android", builtin_correction_rule{builtin_table::A, -128.5, 20000}},
        {"1b35_100f_android", builtin_correction_rule{builtin_table::B, -53.4, 20000}},
        {"1b35_1019_android", builtin_correction_rule{builtin_table::B, -53.4, 20000}},
        {"1b35_1005_windows", builtin_correction_rule{builtin_table::A, -160, 20000}},
        {"1b35_1006_mac", builtin_correction_rule{builtin_table::A, -160, 20000}},
        {"1b35_1005_linux", builtin_correction_rule{builtin_table::A, -160, 20000}},
        {"1b35_100f_mac", builtin_correction_rule{builtin_table::B, -84.1, 20000}},
        {"1b35_100f_linux", builtin_correction_rule{builtin_table::B, -84.1, 20000}},
        {"1b35_1019_mac", builtin_correction_rule{builtin_table::U, -112.94, 20000}},
        {"1b35_1019_linux", builtin_correction_rule{builtin_table::U, -112.94, 20000}},
        {"1b35_1019_windows", builtin_correction_rule{builtin_table::U, -112.94, 20000}},
        {"iPod Touch internal", builtin_correction_rule{builtin_table::P0, -94.1, 2000}},
        {"iPhone 4S internal", builtin_correction_rule{builtin_table::P1, -94.1, 2000}},
        {"iPhone 5S internal", builtin_correction_rule{builtin_table::P2, -94.1, 2000}},
        {"iPhone 6 internal", builtin_correction_rule{builtin_table::P3, -94.1, 2000}},
        {"iPhone 5C internal", builtin_correction_rule{builtin_table::P4, -94.1, 2000}},
        {"iPhone 7 Plus internal", builtin_correction_rule{builtin_table::P5, -94.1, 2000}},
        {"iPhone SE internal", builtin_correction_rule{builtin_table::P6, -94.1, 2000}},
        {"iPad Air 2 external", builtin_correction_rule{builtin_table::E1, -86.5, 20000}},
        {"iPad Pro external", builtin_correction_rule{builtin_table::E1, -86.5, 20000}},
        {"iPhone 6 external", builtin_correction_rule{builtin_table::E1, -86.5, 20000}},
        {"iPad Air 1 external", builtin_correction_rule{builtin_table::E2, -78, 20000}},
        {"iPad 3 external", builtin_correction_rule{builtin_table::E2, -78, 20000}},
        {"iPad Mini 2 external", builtin_correction_rule{builtin_table::E2, -78, 20000}},
        {"iPhone 4S external", builtin_correction_rule{builtin_table::E2, -78, 20000}},
        {"0_0_mac", std::nullopt},
        {"0_0_linux", std::nullopt},
        {"1B35_1005_mac", std::nullopt},
        {"1b35_1005_mac ", std::nullopt},
        {"iPhone 6 internal ", std::nullopt},
        {"_linux", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qor::find_builtin_correction_rule(c.id), c.want) << "'" << c.id << "'";
    }
}

TEST(builtin_response_tables_test, grids_and_telling_rows) {
    const auto& a = qor::builtin_table_rows(builtin_table::A);
    ASSERT_EQ(a.size(), 309u);
    EXPECT_EQ(a.front().frequency, 5.0);
    EXPECT_EQ(a.back().frequency, 23999.0);
    const auto& b = qor::builtin_table_rows(builtin_table::B);
    ASSERT_EQ(b.size(), 307u);
    // The grid has 25 rows per octave, so row 100 lies four octaves above the first: 5 Hz * 2^4 =
    // 80 Hz. The ratio of neighbouring rows checked below is the same step, 2^(1/25) = 1.028114.
    EXPECT_NEAR(b[100].frequency, 80.0, 1e-9);
    EXPECT_EQ(b[100].level, -35.775867);
    EXPECT_NEAR(b[1].frequency / b[0].frequency, 1.028114, 1e-6);
    EXPECT_EQ(b.back().frequency, 23999.0);
    EXPECT_EQ(qor::builtin_table_rows(builtin_table::U).size(), 323u);
    EXPECT_EQ(qor::builtin_table_rows(builtin_table::P0).size(), 309u);
    for (auto t : {builtin_table::E1, builtin_table::E2, builtin_table::P1, builtin_table::P6}) {
        EXPECT_EQ(qor::builtin_table_rows(t).size(), 307u);
    }
    const auto& v1 = qor::file_version_table_rows(1);
    const auto& v2 = qor::file_version_table_rows(2);
    ASSERT_EQ(v1.size(), 281u);
    ASSERT_EQ(v2.size(), 281u);
    EXPECT_EQ(v1.front().frequency, 10.0);
    EXPECT_EQ(v1.front().level, -9.062513);
    EXPECT_EQ(v1.front().phase, 116.984254);
    EXPECT_EQ(v2.front().level, 0.537129);
    EXPECT_EQ(v2.front().phase, 23.917042);
    // 281 rows make 280 steps of 1/25 octave, 11.2 octaves above 10 Hz, which ends near 23525 Hz.
    EXPECT_NEAR(v1.back().frequency, 10.0 * std::exp2(280.0 / 25.0), 1e-6);
}

using qor::test::table_level;

// Overloads the row-based helper for a table name. The using-declaration above has to stay: it
// makes the row version visible to the call inside, which argument-dependent lookup would not find
// in qor::test.
double table_level(builtin_table table, double f) { return table_level(qor::builtin_table_rows(table), f); }

struct shape_case {
    const char* name;
    builtin_table table;
    double reference_db;  // the level at 1 kHz
    double band_lo;       // where the microphone is within a few dB of its 1 kHz level
    double band_hi;
    // The largest distance from reference_db allowed in either direction, not the distance from
    // the lowest to the highest level.
    double band_spread_db;
};

// Every table looks like a microphone: smooth from row to row, close to its 1 kHz level through
// its working band, falling away at the low end and near the top.
TEST(builtin_response_tables_test, every_table_has_the_shape_of_a_measured_microphone) {
    // Table B is not normalised to 0 dB at 1 kHz, so its reference is read from the table itself.
    // A reference of 0 would put its whole band some 36 dB out.
    const double b_at_1k = table_level(builtin_table::B, 1000.0);
    const shape_case cases[] = {
        {"A", builtin_table::A, 0.0, 40, 10000, 1.5},     {"B", builtin_table::B, b_at_1k, 50, 8000, 1.5},
        {"U", builtin_table::U, 0.0, 40, 10000, 1.5},     {"E1", builtin_table::E1, 0.0, 100, 4000, 3.0},
        {"E2", builtin_table::E2, 0.0, 120, 3000, 3.0},   {"P0", builtin_table::P0, 0.0, 300, 2000, 4.0},
        {"P1", builtin_table::P1, 0.0, 300, 2000, 4.0},   {"P2", builtin_table::P2, 0.0, 300, 2000, 4.0},
        {"P3", builtin_table::P3, 0.0, 300, 2000, 4.0},   {"P4", builtin_table::P4, 0.0, 300, 2000, 4.0},
        {"P5", builtin_table::P5, 0.0, 300, 2000, 4.0},   {"P6", builtin_table::P6, 0.0, 300, 2000, 4.0},
    };
    // The level the second family shows at 1 kHz is its sensitivity, close to its level at 80 Hz.
    EXPECT_NEAR(b_at_1k, -35.775867, 1.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& rows = qor::builtin_table_rows(c.table);
        // An exact 0.0 marks a table normalised at 1 kHz. B is left out because its reference came
        // from this same lookup and would only be compared with itself.
        if (c.reference_db == 0.0) {
            EXPECT_NEAR(table_level(rows, 1000.0), 0.0, 0.01);
        }
        double spread = 0.0;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Non-finite levels must stop the test here: std::max keeps its first argument when
            // the second is NaN, so such a row would vanish from the spread.
            ASSERT_TRUE(std::isfinite(rows[i].level)) << i;
            EXPECT_EQ(rows[i].phase, 0.0) << i;
            if (i > 0) {
                // Strictly greater, so a repeated frequency fails as well as a step backwards.
                EXPECT_GT(rows[i].frequency, rows[i - 1].frequency) << i;
                EXPECT_LT(std::fabs(rows[i].level - rows[i - 1].level), 1.0) << rows[i].frequency << " Hz";
            }
            if (rows[i].frequency >= c.band_lo && rows[i].frequency <= c.band_hi) {
                spread = std::max(spread, std::fabs(rows[i].level - c.reference_db));
            }
        }
        EXPECT_LE(spread, c.band_spread_db);
        // A lower bound too, since a table of constant levels would pass the smoothness and upper
        // spread checks.
        EXPECT_GT(spread, 0.2) << "flat through the band";
        EXPECT_LT(rows.front().level, c.reference_db - 6.0) << "no low-end roll-off";
        EXPECT_LT(table_level(rows, 20000.0), c.reference_db - 1.0) << "no top roll-off";
    }
    // Each table is a microphone of its own.
    const builtin_table all[] = {builtin_table::A,  builtin_table::B,  builtin_table::U,  builtin_table::E1,
                                 builtin_table::E2, builtin_table::P0, builtin_table::P1, builtin_table::P2,
                                 builtin_table::P3, builtin_table::P4, builtin_table::P5, builtin_table::P6};
    for (size_t i = 0; i < std::size(all); ++i) {
        // Starting at i + 1 compares each pair once and no table with itself. Adding the
        // differences at 100 Hz and 3 kHz lets two tables agree at one of these frequencies as
        // long as they part at the other.
        for (size_t j = i + 1; j < std::size(all); ++j) {
            EXPECT_GT(std::fabs(table_level(all[i], 100.0) - table_level(all[j], 100.0)) +
                          std::fabs(table_level(all[i], 3000.0) - table_level(all[j], 3000.0)),
                      0.1)
                << i << " and " << j;
        }
    }
}

// The reference responses of the older files are measurements: a level that rolls off at both
// ends and an unwrapped phase (no jumps of a turn) that still carries the measurement's delay,
// so it falls with frequency from its first row.
TEST(builtin_response_tables_test, file_reference_tables_are_measured_responses) {
    for (unsigned version : {1u, 2u}) {
        SCOPED_TRACE(version);
        const auto& rows = qor::file_version_table_rows(version);
        double spread = 0.0;
        // Starts at 1 because each row is compared with the one before. A NaN in row 0 still
        // fails, through the comparisons made for row 1.
        for (size_t i = 1; i < rows.size(); ++i) {
            ASSERT_TRUE(std::isfinite(rows[i].level) && std::isfinite(rows[i].phase)) << i;
            EXPECT_LT(std::fabs(rows[i].level - rows[i - 1].level), 1.0) << rows[i].frequency << " Hz";
            const double step = rows[i].phase - rows[i - 1].phase;
            // Phase is in radians. A rise of up to 0.05 is tolerated as ripple, whereas a wrapped
            // phase would jump up by about 6.28 and fail.
            EXPECT_LT(step, 0.05) << rows[i].frequency << " Hz";
            EXPECT_GT(step, -qor::PI / 2.0) << rows[i].frequency << " Hz";
            if (rows[i].frequency >= 50.0 && rows[i].frequency <= 5000.0) {
                spread = std::max(spread, std::fabs(rows[i].level - table_level(rows, 1000.0)));
            }
        }
        EXPECT_GT(spread, 0.01);
        EXPECT_LT(spread, 1.0);
        EXPECT_LT(table_level(rows, 20000.0), table_level(rows, 1000.0) - 1.0);
        // Small steps alone could still cancel out, so the whole table must also fall by more than
        // half a turn.
        EXPECT_LT(rows.back().phase, rows.front().phase - qor::PI);
    }
}

// Feeds a single 0 dB point through the manager, so what comes back is the negated correction
// alone. Apply leaves linear magnitudes in a(), hence the conversion back to dB.
double level_after_correction(const std::string& id, double f) {
    const auto manager = qor::ICurveCorrectionManager::Create(id);
    std::vector<double> x{f}, a{0.0}, b{0.0};
    qor::CCurve measured(1, qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), b.data(), x.data());
    manager->Apply(measured);
    return 20.0 * std::log10(measured.a()[0]);
}

TEST(builtin_correction_test, corrections_divide_by_the_selected_table) {
    struct division_case {
        std::string id;
        builtin_table table;
        double offset;
        double f;
    };
    const division_case cases[] = {
        {"1b35_1005_linux", builtin_table::A, -160.0, 1000},   {"1b35_1005_linux", builtin_table::A, -160.0, 200},
        {"1b35_1019_mac", builtin_table::U, -112.94, 1000},    {"1b35_1019_mac", builtin_table::U, -112.94, 300},
        {"1b35_1019_android", builtin_table::B, -53.4, 1000},  {"1b35_1019_android", builtin_table::B, -53.4, 250},
        {"1b35_100f_windows", builtin_table::B, -84.1, 1600},  {"iPhone SE internal", builtin_table::P6, -94.1, 500},
        {"iPod Touch internal", builtin_table::P0, -94.1, 1000}, {"iPad Pro external", builtin_table::E1, -86.5, 1000},
        {"iPad 3 external", builtin_table::E2, -78.0, 400},
    };
    // For 1b35_1005_linux at 1 kHz, table A is within 0.01 dB of 0, so the expected result is
    // -(-160 + 0), about 160 dB.
    for (const auto& c : cases) {
        // The correction is smoothed over a third of an octave; the tables are smooth there.
        EXPECT_NEAR(level_after_correction(c.id, c.f), -(c.offset + table_level(c.table, c.f)), 0.05)
            << c.id << " at " << c.f << " Hz";
    }

    const auto phone = qor::ICurveCorrectionManager::Create("iPhone 6 internal");
    EXPECT_EQ(phone->GetEqLow(), 15.0);
    EXPECT_EQ(phone->GetEqHigh(), 2000.0);
    EXPECT_EQ(phone->GetCode(), 4915);
    const auto& raw = phone->GetRawCurve();
    EXPECT_EQ(raw.format(), qor::CVECT_DB_POLAR);
    EXPECT_EQ(raw.size(), 307u);
    // The raw curve stays in dB and holds offset plus table level, with the sign not yet turned as
    // it is in the corrected measurement.
    EXPECT_DOUBLE_EQ(raw.a()[0], -94.1 + qor::builtin_table_rows(builtin_table::P3).front().level);
    EXPECT_EQ(qor::ICurveCorrectionManager::Create("1b35_100f_linux")->GetEqHigh(), 20000.0);

    // Caught by hand because the message matters as well as the type. An identifier without a rule
    // must throw, not yield a manager that corrects nothing; without FAIL a silent return would
    // pass.
    try {
        qor::ICurveCorrectionManager::Create("0_0_mac");
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unrecognized microphone - no correction available");
    }
}

}  // namespace
