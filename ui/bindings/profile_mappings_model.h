#pragma once
// The speaker-profiles step's cards: one chart card per profile of the mapping's enable list, with
// its Enable, Measurements and Rename rows over the screen's copy of the mapping, and a chart of
// the combined curves of the measurement set the profile uses.

#include <QObject>

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/speaker_mapping.h"
#include "file_management/file.h"
#include "ui/bindings/settings_model.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

// `combined` (the measurement sets that can be chosen) and `mapping` (the screen's copy) must
// outlive the model. Nothing is plotted before `refresh`. std::out_of_range when a profile has no
// name in the document, no source in the copy, or its source has no combined curves.
settings_model<QSettingsGraph> bind_profile_mappings(qor::calculations::calculator_base_args& args, QObject* parent,
                                                     qor::file const& doc,
                                                     qor::calculations::profile_curves const& combined,
                                                     qor::speaker_mapping& mapping, qgraph_legend& legend);

}  // namespace qor3_qml_cpp
