#include "ui/widgets/convert_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qor3_qml_cpp::qhelpers {

QVector<QPointF> convert_curve(qor::CCurve const& curve) {
    const auto& x = curve.x();
    const auto& a = curve.a();
    // A data vector shorter than the axis ends the curve where it ends.
    const std::size_t n = std::min(x.size(), a.size());
    std::size_t e = 0;
    while (e < n && x[e] <= chart_highest_hz) {
        ++e;
    }
    if (e == 0) {
        return {};
    }
    std::size_t s = 0;
    while (s < e && x[s] < chart_lowest_hz) {
        ++s;
    }
    QVector<QPointF> points;
    points.reserve(static_cast<int>(e - s));
    for (std::size_t i = s; i < e; ++i) {
        points.append(QPointF(std::log10(x[i]), a[i]));
    }
    return points;
}

}  // namespace qor3_qml_cpp::qhelpers
