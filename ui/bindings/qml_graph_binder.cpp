/*
 * Makes level and unit rows by joining a binding from qor::pi_binder to a row factory. The binder
 * is given the address of the caller's value, so `levels` and `units` must stay in place while the
 * rows are used.
 */
#include "ui/bindings/qml_graph_binder.h"

#include <utility>

#include "calc/pi_binder.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/qml_types/string_helper.h"

namespace qor3_qml_cpp {

level_row qml_graph_binder::bind_ref_level_new(qor::levels_t& levels) const {
    const qor::pi_binder binder(args_);
    double* offset = &levels.reference_level.db_offset;
    return make_slider_row(LevelsTr::tr("Level"), [&] { return binder.bind_reference_level(offset); });
}

level_row qml_graph_binder::bind_level_new(qor::speaker const* speaker, qor::levels_t& levels) const {
    const qor::pi_binder binder(args_);
    // Points into the dictionary entry, so removing that speaker's level would leave the row with
    // a dangling address.
    double* offset = &levels.speaker_level.at(speaker).db_offset;
    return make_slider_row(string_helper::get_translation(speaker),
                           [&] { return binder.bind_speaker_level(offset); });
}

units_row qml_graph_binder::bind_units(qor::distance_units& units) const {
    const qor::pi_binder binder(args_);
    // unit_name is static, so the row's text function does not depend on this binder staying
    // alive.
    return make_selector_row<QPIStringListSelector, qor::distance_units>(
        LevelsTr::tr("Units"), [&] { return binder.bind_units_helper(&units); }, &unit_name);
}

QString qml_graph_binder::unit_name(qor::distance_units units) {
    return units == qor::distance_units::Metric ? LevelsTr::tr("Metric") : LevelsTr::tr("Imperial");
}

void add_named_plot(std::weak_ptr<qgraph> graph, qor::CCurve const& curve) {
    qhelpers::add_plot(std::move(graph), QString::fromStdString(curve.GetText()), curve);
}

}  // namespace qor3_qml_cpp
