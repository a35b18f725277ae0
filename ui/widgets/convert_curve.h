#pragma once
// A core curve as the points a chart takes: (log10 of the frequency in Hz, first data value),
// from the first point at or above 15 Hz up to the last one at or below 20 kHz. Touches only its
// argument, so any thread may call it.

#include <QPointF>
#include <QVector>

#include "dsp/curve.h"

namespace qor3_qml_cpp::qhelpers {

inline constexpr double chart_lowest_hz = 15;
inline constexpr double chart_highest_hz = 20000;

QVector<QPointF> convert_curve(qor::CCurve const& curve);

}  // namespace qor3_qml_cpp::qhelpers
