#pragma once
// The colour of a plot, chosen from its name alone, so that a curve has the same colour in every
// chart, legend and report without any of them asking the chart that drew it.

#include <QColor>
#include <QString>

namespace qor3_qml_cpp {

class color_controller {
public:
    // The colour of a name that yields no colour of its own.
    static const QColor DEFAULT_PLOT_COLOR;

    // Numbered families ("Curve 3", "Position 2", "Reference 1", "Result 4") take a palette colour
    // by their number; well-known names take their fixed colour; any other name takes the palette
    // colour of the number in its first word (palette[0] when that word is no number).
    // The reference stays valid until the program ends; safe from any thread.
    static const QColor& getPlotColorFromPlotName(const QString& name);
};

}  // namespace qor3_qml_cpp
