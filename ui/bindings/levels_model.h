#pragma once
// The Levels step's cards: the profile-wide reference level (and the distance unit), then one
// card per measured speaker with its level offset (and its distance), each card with a chart of
// the speaker's averaged curve shifted by its offset against a flat "Target" at the reference
// level. The rows edit the screen's copies of the levels, distances and unit.

#include <QObject>

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/distance_units.h"
#include "calc/levels.h"
#include "file_management/file.h"
#include "ui/bindings/settings_model.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

// Cards for the document's current profile; `units`, `distances` and `levels` must outlive the
// model (an empty `distances`: no unit or distance rows). The model keeps its own copies of the
// profile's curves and delays: nothing it runs later reads the document. Nothing is plotted
// before `refresh`. std::out_of_range when the profile has no curves, or a speaker with a curve
// has no level (or, with distances, no distance).
settings_model<QSettingsGraph> bind_levels(qor::calculations::calculator_base_args& args, QObject* parent,
                                           qor::file const& doc, qor::distance_units& units,
                                           qor::calculations::speaker_values& distances, qor::levels_t& levels,
                                           qgraph_legend& legend);

// The top of the level charts for a reference level (dB): 15 dB above it, to the nearest 10.
double level_chart_top(qor::reference_level_t const& reference);

}  // namespace qor3_qml_cpp
