/*
 * Turns a curve viewer's settings into two selectors and seven switches, and keeps its chart and
 * legend in step with them. bind_curve_viewer first converts the document's curves in place, then
 * builds the rows and gives them one shared draw closure as their monitor. A change reaches the
 * settings through the row's binding, and redraw then goes through the curves of the chosen
 * profile and speaker, adding or removing each by its plot name. Plot names stay untranslated,
 * since they are the key by which chart and legend find an entry again; only the legend's text is
 * translated.
 */
#include "ui/bindings/curve_viewer_model.h"

#include <QtGlobal>

#include <string>
#include <utility>
#include <vector>

#include "file_management/file.h"
#include "logging/local_logger.h"
#include "ui/bindings/binding_storage.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/legend_tr.h"
#include "ui/bindings/qml_graph_binder.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/bindings/review_model.h"
#include "ui/bindings/row_factories.h"
#include "ui/qml_types/string_helper.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"

namespace qor3_qml_cpp {

namespace {

qor::mini_pals::logging::LocalLogger logger("curve_viewer_model");

using qor::calculations::profile_curves;

// The row keeps `field` and `choices` as plain pointers: the binding works on the selection
// through the first, and the provider copies the vector behind the second at each call. Both must
// therefore stay at their address for as long as the row lives.
template <class E, class Format>
made_row<QPIStringListSelector, mapping_storage<E>> selector_row(const QString& label, E* field,
                                                                 std::vector<E> const* choices, Format format) {
    // The choices as the settings hold them whenever the list is asked again.
    return make_selector_row<QPIStringListSelector, E>(
        label,
        [field, choices] {
            return qor::bind_helper::bind_selector(field, typename qor::selector_binding<E>::provider_t(
                                                              [choices] { return *choices; }));
        },
        format);
}

// The curve of the selected profile and speaker in one of the document's tables, or null.
qor::CCurve const* curve_of(const profile_curves& table, const curve_viewer_settings& s) {
    const auto p = table.find(s.profile);
    if (p == table.end()) {
        return nullptr;
    }
    const auto c = p->second.find(s.speaker);
    return c == p->second.end() ? nullptr : &c->second;
}

// Serves the tables with one curve per profile and speaker; the measurements have a further level,
// the position, and get their own loops below. The bindings are references, so the curves in the
// table itself change.
void to_db_polar(profile_curves& table) {
    for (auto& [profile, speakers] : table) {
        for (auto& [speaker, curve] : speakers) {
            curve.ToDbPolar();
        }
    }
}

// The document's curves as the chart reads them. The bass-managed curves are used as they are.
void to_db_polar(qor::file& document) {
    for (auto& [profile, speakers] : document.measurements) {
        for (auto& [speaker, positions] : speakers) {
            for (auto& [position, curve] : positions) {
                curve.ToDbPolar();
            }
        }
    }
    to_db_polar(document.combined_measurements);
    to_db_polar(document.balanced_measurements);
    to_db_polar(document.targets);
    to_db_polar(document.equalized_measurements);
    to_db_polar(document.equalizer_curves);
}

// The five curves on the main axis, in drawing order: switch, document table, plot name (also
// the legend's source text).
struct main_curve {
    bool curve_viewer_settings::*shown;
    profile_curves qor::file::*table;
    const char* name;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the string as it is.
// `name` can so serve as the plot's fixed key, while LegendTr::tr looks up the translation at
// drawing time.
const main_curve main_curves[] = {
    {&curve_viewer_settings::show_combined, &qor::file::combined_measurements,
     QT_TRANSLATE_NOOP("qor3_qml_cpp::LegendTr", "Combined Measurement")},
    {&curve_viewer_settings::show_levelled, &qor::file::balanced_measurements,
     QT_TRANSLATE_NOOP("qor3_qml_cpp::LegendTr", "Measurement")},
    {&curve_viewer_settings::show_bass_managed, &qor::file::bass_managed_measurements,
     QT_TRANSLATE_NOOP("qor3_qml_cpp::LegendTr", "Bass Managed Measurement")},
    {&curve_viewer_settings::show_target, &qor::file::targets, QT_TRANSLATE_NOOP("qor3_qml_cpp::LegendTr", "Target")},
    {&curve_viewer_settings::show_corrected, &qor::file::equalized_measurements,
     QT_TRANSLATE_NOOP("qor3_qml_cpp::LegendTr", "Result")},
};

// Kept out of the table because this curve goes on the secondary axis, through helpers of its own.
const char* const eq_curve_name = QT_TRANSLATE_NOOP("qor3_qml_cpp::LegendTr", "EQ Curve");

// Works without clearing the chart first: a curve that is switched on and present is added or
// replaced, otherwise its name is removed, so a second run changes nothing. Chart changes are
// posted to the GUI thread by the helpers, whereas the legend is changed at once on the calling
// thread.
void redraw(const std::weak_ptr<qgraph>& graph, const curve_viewer_settings& s, qgraph_legend& legend) {
    qor::file const* doc = s.document;
    if (doc == nullptr) {
        return;
    }
    // A profile without stored levels leaves the chart's range as it was.
    const auto levels = doc->levels.find(s.profile);
    if (levels != doc->levels.end()) {
        qhelpers::set_max(graph, review_chart_top(levels->second));
    }

    // Only the positions of this selection: a position plot of another selection that this one
    // does not have stays.
    const auto measured = doc->measurements.find(s.profile);
    if (measured != doc->measurements.end()) {
        const auto positions = measured->second.find(s.speaker);
        if (positions != measured->second.end()) {
            for (const auto& [position, curve] : positions->second) {
                const QString name = QString::fromLatin1(position->name().data(), static_cast<int>(position->name().size()));
                if (s.show_all_positions) {
                    qhelpers::add_plot(graph, name, curve);
                    legend.add(name, string_helper::get_translation(position));
                } else {
                    qhelpers::remove_plot(graph, name);
                    legend.remove(name);
                }
            }
        }
    }

    for (const main_curve& c : main_curves) {
        const QString name = QString::fromLatin1(c.name);
        // Null when this selection lacks the curve. The else branch then takes away the plot left
        // by the previous selection: after a change from a speaker with a target to one without,
        // "Target" goes although its switch is still on.
        qor::CCurve const* curve = curve_of(doc->*c.table, s);
        if (curve != nullptr && s.*c.shown) {
            qhelpers::add_plot(graph, name, *curve);
            legend.add(name, LegendTr::tr(c.name));
        } else {
            qhelpers::remove_plot(graph, name);
            legend.remove(name);
        }
    }

    const QString eq_name = QString::fromLatin1(eq_curve_name);
    qor::CCurve const* eq = curve_of(doc->equalizer_curves, s);
    if (eq != nullptr && s.show_adjustment) {
        qhelpers::add_plot_secondary(graph, eq_name, *eq);
        legend.add(eq_name, LegendTr::tr(eq_curve_name));
    } else {
        qhelpers::remove_plot_secondary(graph, std::string(eq_curve_name));
        legend.remove(eq_name);
    }
}

}  // namespace

profile_selector_row qml_graph_binder::bind_profile_selector(curve_viewer_settings& settings) const {
    // Taken once, when the row is made; the labels keep reading this document even if the settings
    // are given another.
    qor::file const* doc = settings.document;
    // The rename row writes the names as UTF-8.
    return selector_row(CurveViewerTr::tr("Profile"), &settings.profile, &settings.profiles,
                        [doc](qor::speaker_profile const* p) {
                            if (doc != nullptr) {
                                const auto& names = doc->speaker_mapping.profile_names;
                                const auto found = names.find(p);
                                if (found != names.end()) {
                                    return QString::fromStdString(found->second);
                                }
                            }
                            // Not a reason to refuse the window: the profile is still told apart.
                            QOR_LOG(logger, spdlog::level::warn, "profile {} has no name in the document's mapping",
                                    p->name());
                            return QString::fromUtf8(p->name().data(), static_cast<int>(p->name().size()));
                        });
}

speaker_selector_row qml_graph_binder::bind_speaker_selector(curve_viewer_settings& settings) const {
    return selector_row(CurveViewerTr::tr("Speaker"), &settings.speaker, &settings.speakers,
                        [](qor::speaker const* speaker) { return string_helper::get_translation(speaker); });
}

curve_viewer_model bind_curve_viewer(qor::calculations::calculator_base_args& args, QObject* parent,
                                     std::weak_ptr<qgraph> graph, curve_viewer_settings& settings,
                                     qgraph_legend& legend) {
    // Done before any drawing, since redraw takes the document as const and passes the curves on
    // as they stand. Without a document the rows are still built, and redraw returns at once.
    if (settings.document != nullptr) {
        to_db_polar(*settings.document);
    }

    // Pointers, copied into the closure below: settings and legend are used again at each later
    // redraw, whereas a chart that has gone is noticed through its weak pointer.
    curve_viewer_settings* s = &settings;
    qgraph_legend* l = &legend;
    std::function<void()> draw = [graph = std::move(graph), s, l] { redraw(graph, *s, *l); };

    auto rows = std::make_unique<qt_vector<QPropertyInterfaceBase>>();
    const qml_graph_binder binder(args, parent);
    // The binder returns bare rows, which belong to `rows` from the push_back on. All nine rows
    // are given `draw`, which is why it is moved away only in the return.
    for (auto* selector : {binder.bind_profile_selector(settings).row, binder.bind_speaker_selector(settings).row}) {
        selector->monitor(draw);
        rows->push_back(std::unique_ptr<QPropertyInterfaceBase>(selector));
    }
    const std::pair<QString, bool*> switches[] = {
        {CurveViewerTr::tr("Show All Positions (unaltered)"), &settings.show_all_positions},
        {CurveViewerTr::tr("Show Combined (unaltered)"), &settings.show_combined},
        {CurveViewerTr::tr("Show Combined (with level adjustment)"), &settings.show_levelled},
        {CurveViewerTr::tr("Show Combined (with bass management & level adjustment)"), &settings.show_bass_managed},
        {CurveViewerTr::tr("Show Target Curve"), &settings.show_target},
        {CurveViewerTr::tr("Show Corrected Curve"), &settings.show_corrected},
        {CurveViewerTr::tr("Show QOR Adjustment"), &settings.show_adjustment},
    };
    for (const auto& [label, field] : switches) {
        QPIBoolType* row = make_check_row(label, field);
        row->monitor(draw);
        rows->push_back(std::unique_ptr<QPropertyInterfaceBase>(row));
    }
    if (parent != nullptr) {
        rows->moveToThread(parent->thread());
    }
    // The caller gets `draw` as well, so it can have the chart drawn without a row changing.
    return {std::move(rows), std::move(draw)};
}

}  // namespace qor3_qml_cpp
