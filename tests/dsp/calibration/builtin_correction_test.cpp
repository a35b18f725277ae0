#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/calibration/builtin_correction_rules.h"
#include "dsp/calibration/builtin_response_tables.h"
#include "dsp/calibration/curve_correction_manager.h"

namespace {

using qor::builtin_correction_rule;
using qor::builtin_table;

struct rule_case {
    std::string id;
    std::optional<builtin_correction_rule> want;
};

TEST(builtin_correction_rules_test, identifiers_select_tables_offsets_and_ranges) {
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
    EXPECT_NEAR(v1.back().frequency, 10.0 * std::exp2(280.0 / 25.0), 1e-6);
}

double level_after_correction(const std::string& id, double f) {
    const auto manager = qor::ICurveCorrectionManager::Create(id);
    std::vector<double> x{f}, a{0.0}, b{0.0};
    qor::CCurve measured(1, qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), b.data(), x.data());
    manager->Apply(measured);
    return 20.0 * std::log10(measured.a()[0]);
}

TEST(builtin_correction_test, corrections_divide_by_the_selected_table) {
    EXPECT_NEAR(level_after_correction("1b35_1005_linux", 1000), 160.0, 1e-6);
    EXPECT_NEAR(level_after_correction("1b35_1019_mac", 1000), 112.94, 1e-6);
    EXPECT_NEAR(level_after_correction("1b35_1019_android", 1000), 53.4 + 35.775867, 1e-6);
    EXPECT_NEAR(level_after_correction("iPhone SE internal", 500), 94.1, 1e-6);

    const auto phone = qor::ICurveCorrectionManager::Create("iPhone 6 internal");
    EXPECT_EQ(phone->GetEqLow(), 15.0);
    EXPECT_EQ(phone->GetEqHigh(), 2000.0);
    EXPECT_EQ(phone->GetCode(), 4915);
    const auto& raw = phone->GetRawCurve();
    EXPECT_EQ(raw.format(), qor::CVECT_DB_POLAR);
    EXPECT_EQ(raw.size(), 307u);
    EXPECT_DOUBLE_EQ(raw.a()[0], -94.1);
    EXPECT_EQ(qor::ICurveCorrectionManager::Create("1b35_100f_linux")->GetEqHigh(), 20000.0);

    try {
        qor::ICurveCorrectionManager::Create("0_0_mac");
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unrecognized microphone - no correction available");
    }
}

}  // namespace
