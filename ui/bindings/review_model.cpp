/*
 * Builds the review charts from curves the document already holds, without calculating new ones.
 * The current profile selects the levels and the curve maps, and each speaker with a corrected
 * curve gets a card whose chart carries three plots. Building only records closures: the plots are
 * drawn, after the common axis top is set, when the model's refresh runs. The plot keys tie the
 * legend entries to the plots, so both must use the same constants.
 */
#include "ui/bindings/review_model.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "ui/bindings/graph_menu.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/legend_tr.h"
#include "ui/qml_types/string_helper.h"

namespace qor3_qml_cpp {

namespace {

// The plot names: fixed, untranslated keys that also choose the colours.
const QString measurement_key = QStringLiteral("Measurement");
const QString target_key = QStringLiteral("Target");
const QString eq_curve_key = QStringLiteral("EQ Curve");

}  // namespace

double review_chart_top(const qor::levels_t& levels) {
    const auto& reference = levels.reference_level;
    // lround takes halves away from zero: a level sum of 70 gives 85, then 8.5, then 9 and a top
    // of 90, 20 dB above it, while 69 gives 84 and a top of 80, 11 dB above it.
    return static_cast<double>(std::lround((reference.db_spl + reference.db_offset + 15.0) / 10.0) * 10);
}

settings_model<QSettingsGraph> bind_review(qor::calculations::calculator_base_args& args, QObject* parent,
                                           const qor::file& document, qgraph_legend& legend) {
    qor::speaker_profile const* profile = document.current_profile;
    const qor::levels_t& levels = document.levels.at(profile);
    const auto& bass_managed = document.bass_managed_measurements.at(profile);
    const auto& targets = document.targets.at(profile);
    // A profile without corrected curves gets this empty map, so the loop below makes no cards
    // instead of failing.
    static const qor::file::speaker_curves none;
    const auto corrected_found = document.equalized_measurements.find(profile);
    const auto& corrected = corrected_found != document.equalized_measurements.end() ? corrected_found->second : none;

    settings_model<QSettingsGraph> model;
    refresh_list refresh = make_refresh_list();
    graph_list graphs = std::make_shared<graph_list::element_type>();

    // The chart list is shared and still empty here; the loop below fills it before refresh runs.
    refresh->push_back([graphs, levels = &levels] {
        const double top = review_chart_top(*levels);
        for (const auto& graph : *graphs) qhelpers::set_max(graph, top);
    });

    legend.add(measurement_key, LegendTr::tr("Measurement"));
    legend.add(target_key, LegendTr::tr("Target"));
    legend.add(eq_curve_key, LegendTr::tr("EQ Curve"));

    for (qor::speaker const* speaker : args.capabilities.speakers) {
        const auto found = corrected.find(speaker);
        if (found == corrected.end()) continue;
        auto card = std::make_unique<QSettingsGraph>(parent, string_helper::get_translation(speaker));
        std::weak_ptr<qgraph> graph = card->get_graph_ref();
        graphs->push_back(graph);
        const qor::CCurve* target = &targets.at(speaker);
        const qor::CCurve* measured = &bass_managed.at(speaker);
        const qor::CCurve* after = &found->second;

        std::vector<std::unique_ptr<qmenu_item>> menu;
        add_graph_menu(parent, menu, card->qml_get_graph());
        card->set_menu(std::move(menu));
        // The card pointer is null after this move, so the chart reference and the menu have to be
        // dealt with first.
        model.cards.push_back(std::move(card));

        refresh->push_back([graph, measured, target, after] {
            qhelpers::add_plot(graph, measurement_key, *measured);
            qhelpers::add_plot(graph, target_key, *target);
            qhelpers::add_plot(graph, eq_curve_key, *after);
        });
    }

    model.refresh = run_all(std::move(refresh));
    return model;
}

}  // namespace qor3_qml_cpp
