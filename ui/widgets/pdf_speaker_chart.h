#pragma once
// The chart of one speaker in the PDF report: its target, measured and equalised curves on a
// logarithmic frequency axis from 15 Hz to 20 kHz, and a 50 dB level window above and below the
// profile's reference level. A GUI object: made on the GUI thread only.

#include <QString>
#include <QtCharts/QChartView>

#include <memory>

#include "dsp/curve.h"

namespace qor3_qml_cpp {

struct pdf_chart_curves {
    qor::CCurve const& target;
    qor::CCurve const& measurement;
    qor::CCurve const& eq;
};

// The top of the level axis for a reference level (dB SPL plus offset): a multiple of ten about
// 15 dB above it, halves rounded away from zero; the axis spans 50 dB below the top.
double pdf_level_axis_top(double reference_level);

std::unique_ptr<QtCharts::QChartView> make_pdf_speaker_chart(QString const& title, pdf_chart_curves curves,
                                                             double reference_level);

}  // namespace qor3_qml_cpp
