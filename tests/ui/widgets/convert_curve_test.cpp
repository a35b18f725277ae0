/*
 * Checks which points of a curve convert_curve keeps and what coordinates they get. Each test
 * builds a qor::CCurve from plain vectors, converts it and compares x with log10 of the frequency
 * and y with the stored first component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/widgets/convert_curve.h"

namespace {

using qor3_qml_cpp::qhelpers::convert_curve;

qor::CCurve curve_of(std::vector<double> hz, std::vector<double> a, std::vector<double> b = {}) {
    // A missing second component is filled to the length of hz, because the one count passed to
    // the curve covers all three arrays.
    if (b.empty()) {
        b.assign(hz.size(), 0.5);
    }
    return qor::CCurve(hz.size(), qor::CINDX_FREQUENCY, qor::CVECT_DB_POLAR, a.data(), b.data(), hz.data());
}

struct conversion {
    const char* what;
    std::vector<double> hz;
    // The indices of the points kept, in order.
    std::vector<std::size_t> kept;
};

TEST(convert_curve_test, keeps_the_points_from_15_Hz_to_20_kHz) {
    const conversion rows[] = {
        {"10 Hz to 24 kHz", {10, 12, 14.99, 15, 100, 1000, 19999, 20000, 20000.5, 24000}, {3, 4, 5, 6, 7}},
        {"starting above 20 kHz", {20001, 22000, 24000}, {}},
        {"empty", {}, {}},
        {"all below 15 Hz", {5, 10, 14}, {}},
        {"inside the band", {15, 20000}, {0, 1}},
        {"one point above 20 kHz ends it", {100, 25000}, {0}},
    };
    for (const auto& r : rows) {
        std::vector<double> levels;
        for (std::size_t i = 0; i < r.hz.size(); ++i) {
            // Levels rise by 1 from 60 with the index, so a point taken from the wrong place shows
            // in y too: index 3 must give 63.
            levels.push_back(60.0 + static_cast<double>(i));
        }
        const auto points = convert_curve(curve_of(r.hz, levels));
        // Stops on a wrong count, since the loop below indexes points by k.
        ASSERT_EQ(static_cast<std::size_t>(points.size()), r.kept.size()) << r.what;
        for (std::size_t k = 0; k < r.kept.size(); ++k) {
            const auto i = r.kept[k];
            EXPECT_DOUBLE_EQ(points[static_cast<int>(k)].x(), std::log10(r.hz[i])) << r.what;
            // The level as stored, whatever the second component.
            EXPECT_DOUBLE_EQ(points[static_cast<int>(k)].y(), levels[i]) << r.what;
        }
    }
}

TEST(convert_curve_test, takes_the_first_component_without_converting_the_format) {
    // (3, 4) and (4, 3) have the same magnitude, 5, so a conversion to polar would give both
    // points one y instead of 3 and 4.
    qor::CCurve rect = curve_of({100, 200}, {3, 4}, {4, 3});
    rect.set_format(qor::CVECT_RECT);
    const auto points = convert_curve(rect);
    ASSERT_EQ(points.size(), 2);
    EXPECT_DOUBLE_EQ(points[0].y(), 3);
    EXPECT_DOUBLE_EQ(points[1].y(), 4);
    EXPECT_EQ(rect.format(), qor::CVECT_RECT);
}

}  // namespace
