#pragma once
// The cards of the wizard's last step: per speaker of the current profile that has a corrected
// curve, one chart with the measured response as the correction sees it, the target and the
// response after correction. Nothing here edits the document.
//
// The refresh closures point into the document's curves and levels: the document must stay
// unchanged and alive as long as the model is in use.

#include <QObject>

#include "calc/calculator_base.h"
#include "calc/levels.h"
#include "file_management/file.h"
#include "ui/bindings/settings_model.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

// The top of every review chart: the profile's reference level with room above it, on a 10 dB
// step.
double review_chart_top(const qor::levels_t& levels);

// Only the arguments' capabilities are read (their speaker order orders the cards). Throws
// std::out_of_range when the current profile has no levels, bass-managed curves or targets, or a
// corrected speaker lacks its target or bass-managed curve.
settings_model<QSettingsGraph> bind_review(qor::calculations::calculator_base_args& args, QObject* parent,
                                           const qor::file& document, qgraph_legend& legend);

}  // namespace qor3_qml_cpp
