/*
 * Builds one chart card per entry of the mapping's enable list. The rows write into the mapping
 * and the card's replot reads the same mapping back, so the mapping is the state that ties them
 * together. A change of Enable or Measurements runs that card's replot, while the model's refresh
 * runs the replots of the whole list. The rows and replots keep addresses into the mapping, so its
 * entries must not be removed or moved while the model lives.
 */
#include "ui/bindings/profile_mappings_model.h"

#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "calc/level_calculators.h"
#include "ui/bindings/graph_menu.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/levels_model.h"
#include "ui/bindings/qml_graph_binder.h"
#include "ui/bindings/row_factories.h"
#include "ui/bindings/speaker_profiles_tr.h"
#include "ui/qml_types/string_helper.h"

namespace qor3_qml_cpp {

namespace {

using rows_t = std::vector<std::unique_ptr<QPropertyInterfaceBase>>;
using menu_t = std::vector<std::unique_ptr<qmenu_item>>;

}  // namespace

settings_model<QSettingsGraph> bind_profile_mappings(qor::calculations::calculator_base_args& args, QObject* parent,
                                                     qor::file const& doc,
                                                     qor::calculations::profile_curves const& combined,
                                                     qor::speaker_mapping& mapping, qgraph_legend& legend) {
    const qor::calculations::calculator_base_args a = args;
    qml_graph_binder binder(a, parent);
    // Without any profiles this stays null, and no card's Enable row is forced on.
    qor::speaker_profile const* first = a.capabilities.profiles.empty() ? nullptr : a.capabilities.profiles.front();
    // Negative lengths are raised to 0 before the cast; otherwise -1 would turn into 4294967295.
    const auto name_length = static_cast<std::uint32_t>(std::max<std::int32_t>(0, a.capabilities.max_profile_name_length));

    auto refresh = make_refresh_list();
    settings_model<QSettingsGraph> model;
    // The list is still empty here; the loop below adds each card's replot to it through the same
    // pointer.
    model.refresh = run_all(refresh);

    for (auto& [profile, enabled] : mapping.profile_enables) {
        // Profile names are typed by the user and kept as UTF-8.
        auto card = std::make_unique<QSettingsGraph>(
            parent, QString::fromStdString(doc.speaker_mapping.profile_names.at(profile)));
        const std::weak_ptr<qgraph> graph = card->get_graph_ref();
        bool* flag = &enabled;
        qor::speaker_profile const* shown = profile;

        // The combined curves of the set the profile uses now, with the chart's top from their
        // levels; an unused profile's chart stays empty.
        std::function<void()> replot = [a, graph, shown, flag, &mapping, &combined, &legend] {
            // Clearing comes before the flag is tested, so switching a profile off empties its
            // chart.
            qhelpers::remove_all_plots(graph);
            if (!*flag) return;
            // This has to be a copy, because ToDbPolar below converts the curves in place and
            // `combined` is read again by later replots and other cards.
            qor::calculations::speaker_curves curves = combined.at(mapping.source_measurements.at(shown));
            // The levels are calculated before the loop converts the curves, so they are taken
            // from the curves as `combined` holds them.
            const qor::levels_t levels = qor::calculations::levels(a)(curves, shown);
            qhelpers::set_max(graph, level_chart_top(levels.reference_level));
            for (auto& [spkr, curve] : curves) {
                curve.ToDbPolar();
                add_named_plot(graph, curve);
                legend.add(string_helper::from_string_view(spkr->name()), string_helper::get_translation(spkr));
            }
        };
        refresh->push_back(replot);

        // Each row is owned at once, so that a look-up failing further on leaves nothing behind.
        rows_t rows;
        QPIBoolType* enable = make_check_row(SpeakerProfilesTr::tr("Enable"), flag);
        rows.emplace_back(enable);
        if (profile == first) {
            // The device's first profile is always corrected.
            enable->set_value(true);
            enable->set_enabled(false);
        }
        // Attached after the forced value above, so that forcing the first profile on does not
        // start a replot before `refresh`.
        enable->monitor(replot);

        measurement_row measurements = binder.qml_bind_measurement_selector(a.context, mapping, combined, profile);
        rows.emplace_back(measurements.row);
        measurements.row->monitor(replot);

        // Must precede the rename row, whose change handler takes the binder's current chart when
        // it is made.
        binder.point_at(graph);
        profile_rename_row rename = binder.qml_bind_profile_rename(mapping, profile, name_length);
        rows.emplace_back(rename.row);

        // The monitor below only reacts to later changes, so the initial state is set by hand.
        measurements.row->set_enabled(*flag);
        rename.row->set_enabled(*flag);
        // QPointer turns null when its row is destroyed, so the handler skips a row that no longer
        // exists.
        enable->monitor([selector = QPointer<QPIStringListSelector>(measurements.row),
                         name = QPointer<QPITextbox>(rename.row)](bool on) {
            if (selector) selector->set_enabled(on);
            if (name) name->set_enabled(on);
        });

        menu_t menu;
        add_graph_menu(parent, menu, card->qml_get_graph());
        card->set_settings(std::move(rows));
        card->set_menu(std::move(menu));
        model.cards.push_back(std::move(card));
    }
    return model;
}

}  // namespace qor3_qml_cpp
