#pragma once
// The Targets step's cards: the profile-wide room curve on a chart of every reference group and
// subwoofer group, then one card per speaker group (crossover, slope, low-pass Q, highest
// corrected frequency) and one per subwoofer group (extension, high-pass frequency and slope,
// lowest corrected frequency, and the phase filter where the device has one). Every chart shows
// its groups' measured, bass-managed and target curves, re-plotted on the worker pool whenever a
// setting that shapes them changes. The rows edit the screen's copy of the customisation.

#include <QObject>

#include "calc/calculator_base.h"
#include "calc/customization_info.h"
#include "device/basic_phase_filter.h"
#include "file_management/file.h"
#include "foundation/dictionary.h"
#include "ui/bindings/settings_model.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

using phase_filters = qor::dictionary<qor::speaker_combination const*, qor::basic_phase_filter>;

// Cards for the document's current profile; `customisation` and `phases` must outlive the model
// and keep their entries (rows point into them). The model and its handlers keep their own
// copies of the profile's level-matched curves and levels. Nothing is plotted before `refresh`,
// which sets every chart's range and re-plots every group once. std::out_of_range when the
// profile has no curves or levels.
settings_model<QSettingsGraph> bind_targets(qor::calculations::calculator_base_args& args, QObject* parent,
                                            qor::file const& doc, qor::customization_info& customisation,
                                            phase_filters& phases, qgraph_legend& legend);

}  // namespace qor3_qml_cpp
