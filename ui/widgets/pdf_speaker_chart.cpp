/*
 * Builds a chart view in steps that depend on each other: title and legend, the three curves as
 * line series, the two axes, then the attaching of series to axes. Frequency labels sit at their
 * log10 positions on a category axis, which allows uneven, hand-picked values on a logarithmic
 * scale.
 */
#include "ui/widgets/pdf_speaker_chart.h"

#include <QCoreApplication>
#include <QPainter>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cmath>

#include "ui/widgets/color_controller.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/pdf_item.h"

namespace qor3_qml_cpp {

namespace {

// The report's texts share one translation context. Not named tr: the extractor would take a
// call of it for a text of its own and miss the marked ones inside.
QString report_text(const char* text) { return QCoreApplication::translate("qor3_qml_cpp::pdf_controller", text); }

struct tick {
    const char* label;
    double hz;
};
constexpr tick frequency_ticks[] = {{"15", 15},    {"20", 20},     {"50", 50},     {"100", 100},
                                    {"200", 200},  {"500", 500},   {"1k", 1000},   {"2k", 2000},
                                    {"5k", 5000},  {"10k", 10000}, {"20k", 20000}};

}  // namespace

// A reference of 75 gives 10 * round(9.0) = 90 and a window of 40 to 90; 80 gives round(9.5) = 10,
// so 100 and a window of 50 to 100.
double pdf_level_axis_top(double reference_level) { return 10 * std::round((reference_level + 15) / 10); }

std::unique_ptr<QtCharts::QChartView> make_pdf_speaker_chart(QString const& title, pdf_chart_curves curves,
                                                             double reference_level) {
    using namespace QtCharts;
    const QFont regular = report_font(14);
    QFont heading = regular;
    heading.setWeight(75);

    auto* chart = new QChart();
    chart->setTitle(title);
    chart->setTitleFont(heading);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeCircle);
    chart->legend()->setFont(regular);

    struct plot {
        const char* name;
        qor::CCurve const& curve;
    };
    // Each name does two jobs: translated it is the legend text, untranslated it is the key for
    // the colour, so the colour does not depend on the language.
    const plot plots[] = {{QT_TRANSLATE_NOOP("qor3_qml_cpp::pdf_controller", "Target"), curves.target},
                          {QT_TRANSLATE_NOOP("qor3_qml_cpp::pdf_controller", "Measurement"), curves.measurement},
                          {QT_TRANSLATE_NOOP("qor3_qml_cpp::pdf_controller", "EQ Curve"), curves.eq}};
    std::vector<QLineSeries*> series;
    for (const auto& p : plots) {
        auto* s = new QLineSeries();
        s->setName(report_text(p.name));
        s->setColor(color_controller::getPlotColorFromPlotName(QString::fromLatin1(p.name)));
        s->replace(qhelpers::convert_curve(p.curve));
        series.push_back(s);
    }

    auto* x = new QCategoryAxis();
    for (const auto& t : frequency_ticks) {
        // QCategoryAxis ignores a value that is not above the one before, so the table must stay
        // in ascending order.
        x->append(QString::fromLatin1(t.label), std::log10(t.hz));
    }
    x->setRange(std::log10(15.0), std::log10(20000.0));
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setLineVisible(false);
    x->setGridLineVisible(true);
    x->setTitleText(report_text(QT_TRANSLATE_NOOP("qor3_qml_cpp::pdf_controller", "Frequency (Hz)")));
    x->setTitleFont(regular);
    x->setLabelsFont(regular);

    auto* y = new QValueAxis();
    const double top = pdf_level_axis_top(reference_level);
    y->setRange(top - 50, top);
    y->setVisible(true);
    // Six ticks cut the 50 dB window into steps of 10; as the top is a multiple of ten, the labels
    // are whole numbers.
    y->setTickCount(6);
    y->setLineVisible(false);
    y->setGridLineVisible(true);
    y->setTitleText(report_text(QT_TRANSLATE_NOOP("qor3_qml_cpp::pdf_controller", "Level (dB)")));
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleFont(regular);
    y->setLabelsFont(regular);

    // A series can be attached to an axis only once both belong to the chart, so attaching comes
    // last.
    for (QLineSeries* s : series) {
        chart->addSeries(s);
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : series) {
        s->attachAxis(x);
        s->attachAxis(y);
    }

    // The view takes over the chart, which owns its series and axes, so freeing the returned
    // pointer frees them all.
    auto view = std::make_unique<QChartView>(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace qor3_qml_cpp
