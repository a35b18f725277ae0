#pragma once
// The curve viewer's rows and drawing: a profile and a speaker selector and seven switches over
// the window's settings, and the redraw that brings the window's chart and legend in line with
// them. Every row's change redraws at once.
//
// The rows write into the settings and the redraw reads the settings' document: both must
// outlive the model (the window keeps them until it drops the rows).

#include <QCoreApplication>
#include <QObject>

#include <memory>

#include "calc/calculator_base.h"
#include "ui/widgets/curve_viewer_settings.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qwindow_curve_viewer.h"

namespace qor3_qml_cpp {

// The translation context of the curve viewer's rows.
class CurveViewerTr {
    Q_DECLARE_TR_FUNCTIONS(qor3_qml_cpp::CurveViewerTr)
};

// Brings the document's measured, combined, levelled, target, corrected and correction curves
// into dB-polar form in place (the form the chart reads; each curve records its form, so the
// document means the same), then builds the nine rows, moved to the thread of `parent`. The
// arguments are not read. A profile without a name in the document's mapping shows its own name.
curve_viewer_model bind_curve_viewer(qor::calculations::calculator_base_args& args, QObject* parent,
                                     std::weak_ptr<qgraph> graph, curve_viewer_settings& settings,
                                     qgraph_legend& legend);

}  // namespace qor3_qml_cpp
