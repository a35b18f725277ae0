#pragma once
// Row builders that several step binders share. Each takes its binding, with the range or
// choices the device allows, from qor::pi_binder, and makes its row with the row factories.

#include <QObject>
#include <QString>
#include <memory>

#include "calc/calculator_base.h"
#include "calc/distance_units.h"
#include "calc/levels.h"
#include "dsp/curve.h"
#include "foundation/bindings.h"
#include "foundation/speaker_model.h"
#include "ui/bindings/binding_storage.h"
#include "ui/bindings/row_factories.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qpi_string_list.h"

namespace qor3_qml_cpp {

// Names the translation context of the Levels rows.
class LevelsTr : public QObject {
    Q_OBJECT
};

using level_row = made_row<QPISlider, basic_storage<qor::range_binding<double>>>;
using units_row = made_row<QPIStringListSelector, mapping_storage<qor::distance_units>>;

class qml_graph_binder {
public:
    explicit qml_graph_binder(qor::calculations::calculator_base_args args) : args_(args) {}

    // "Level": the profile's reference offset, plus or minus half the reference level span.
    level_row bind_ref_level_new(qor::levels_t& levels) const;
    // The speaker's offset under its translated name, plus or minus half the speaker level span;
    // std::out_of_range when the levels have no entry for the speaker.
    level_row bind_level_new(qor::speaker const* speaker, qor::levels_t& levels) const;
    // "Units": Imperial or Metric.
    units_row bind_units(qor::distance_units& units) const;

    // "Metric" for the metric unit, "Imperial" for anything else.
    static QString unit_name(qor::distance_units units);

private:
    qor::calculations::calculator_base_args args_;
};

// Plots the curve under its own text (UTF-8) as the plot's name, from any thread.
void add_named_plot(std::weak_ptr<qgraph> graph, qor::CCurve const& curve);

}  // namespace qor3_qml_cpp
