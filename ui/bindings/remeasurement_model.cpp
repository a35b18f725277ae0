/*
 * Turns a profile's measurements, stored by speaker and then position, into one card per position
 * with a check box per speaker. All flags are created first, then the cards are built with rows
 * that point at those flags and at the document's curves. Ticking a box updates a count shared by
 * all cards, which drives the button, and changes the plots of its own card. The refresh steps run
 * in the order they were added: the level range of every chart, then each card's title and curves.
 */
#include "ui/bindings/remeasurement_model.h"

#include <QPointer>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "calc/combine_all.h"
#include "calc/level_calculators.h"
#include "ui/bindings/graph_menu.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/row_factories.h"
#include "ui/bindings/settings_model.h"
#include "ui/qml_types/string_helper.h"

namespace qor3_qml_cpp {

namespace {

using plot_list = std::vector<std::pair<qor::speaker const*, qor::CCurve const*>>;

// The untranslated name identifies a plot: adding, removing and the legend entry all use it, so
// they must agree. The translated name is for display.
QString plot_name(qor::speaker const* speaker) { return string_helper::from_string_view(speaker->name()); }

// The level the charts are scaled to: the stored reference, or the one the measurements give.
double chart_top(qor::calculations::calculator_base_args args, const qor::file& document,
                 qor::speaker_profile const* profile) {
    // A profile with stored levels skips the calculation below, which needs the measurements of
    // all its speakers to be combined first.
    const auto stored = document.levels.find(profile);
    qor::reference_level_t reference;
    if (stored != document.levels.end()) {
        reference = stored->second.reference_level;
    } else {
        auto combined = qor::calculations::combine_all(args)(document.measurements.at(profile), profile);
        reference = qor::calculations::levels(args)(combined, profile).reference_level;
    }
    // Adds 15 dB and rounds to the nearest 10, with halves going up for positive values: 78 + 0 +
    // 15 = 93 gives 90, while 80 + 0 + 15 = 95 gives 100.
    return static_cast<double>(std::lround((reference.db_spl + reference.db_offset + 15.0) / 10.0) * 10);
}

}  // namespace

remeasurement_model bind_remeasurements(qor::calculations::calculator_base_args args, QObject* parent,
                                        const qor::file& document, qor::speaker_profile const* profile,
                                        qgraph_legend& legend) {
    const qor::file::speaker_position_curves& measured = document.measurements.at(profile);
    const double top = chart_top(args, document, profile);

    remeasurement_model model;
    model.remeasure_button = std::make_unique<qbutton>(parent, RemeasureTr::tr("Remeasure"));
    model.remeasure_button->set_enabled(false);

    // Every flag exists before the first row points at one, so none of them moves afterwards.
    std::vector<qor::measurement_position const*> positions;
    // Creates an unticked flag for each measured speaker and position, and lists each position
    // once, in the order it is first met. Speakers can share a position, hence the search before
    // adding.
    for (const auto& [speaker, by_position] : measured) {
        legend.add(plot_name(speaker), string_helper::get_translation(speaker));
        auto& flags = model.choices[speaker];
        for (const auto& [position, curve] : by_position) {
            static_cast<void>(curve);
            flags[position] = false;
            if (std::find(positions.begin(), positions.end(), position) == positions.end()) {
                positions.push_back(position);
            }
        }
    }

    // One count for all the cards, so the button stays enabled while a box on another card is
    // still ticked.
    auto ticked = std::make_shared<std::atomic<int>>(0);
    auto refresh = make_refresh_list();
    graph_list graphs = std::make_shared<std::list<std::weak_ptr<qgraph>>>();
    // Added before the cards' own steps, so the range is set before the curves are plotted.
    // `graphs` is shared and still empty here; the loop below fills it.
    refresh->push_back([graphs, top] {
        for (const auto& graph : *graphs) {
            if (!graph.expired()) qhelpers::set_max(graph, top);
        }
    });

    QPointer<qbutton> button(model.remeasure_button.get());
    for (qor::measurement_position const* position : positions) {
        const QString title = string_helper::get_translation(position);
        auto card = std::make_unique<QSettingsGraph>(parent, title);
        const std::weak_ptr<qgraph> graph = card->get_graph_ref();
        // Until the first tick the chart shows every speaker; from then on only the ticked ones.
        auto untouched = std::make_shared<bool>(true);
        plot_list plots;
        std::vector<std::unique_ptr<QPropertyInterfaceBase>> rows;

        for (const auto& [speaker, by_position] : measured) {
            const auto curve = by_position.find(position);
            // A speaker not measured at this position gets neither a check box nor a plot on this
            // card.
            if (curve == by_position.end()) continue;
            qor::CCurve const* plotted = &curve->second;
            QPIBoolType* row =
                make_check_row(string_helper::get_translation(speaker), &model.choices.at(speaker).at(position));
            // fetch_add and fetch_sub return the old count, so the new one is worked out from it.
            // The first tick gives 0 + 1 = 1 and enables the button; clearing the last box gives 1
            // - 1 = 0 and disables it.
            row->monitor([ticked, button, graph, speaker = speaker, plotted, untouched](bool checked) {
                const int before = checked ? ticked->fetch_add(1) : ticked->fetch_sub(1);
                const int now = before + (checked ? 1 : -1);
                if (button) button->set_enabled(now != 0);
                // Flags start false, so the first change on a card is a tick: it clears the curves
                // of all speakers, and the ticked one is then added alone.
                if (*untouched) {
                    qhelpers::remove_all_plots(graph);
                    *untouched = false;
                }
                if (checked) {
                    qhelpers::add_plot(graph, plot_name(speaker), *plotted);
                } else {
                    qhelpers::remove_plot(graph, plot_name(speaker));
                }
            });
            rows.emplace_back(row);
            const bool listed = std::any_of(plots.begin(), plots.end(),
                                            [s = speaker](const auto& entry) { return entry.first == s; });
            if (!listed) plots.emplace_back(speaker, plotted);
        }

        graphs->push_back(graph);
        card->set_settings(std::move(rows));
        std::vector<std::unique_ptr<qmenu_item>> menu;
        add_graph_menu(parent, menu, card->qml_get_graph());
        card->set_menu(std::move(menu));
        model.cards.push_back(std::move(card));

        // The step keeps addresses of the document's curves, not copies, and a weak pointer to the
        // chart, so it does not extend the card's life.
        refresh->push_back([graph, title, plots = std::move(plots)] {
            qhelpers::set_title(graph, title);
            for (const auto& [speaker, curve] : plots) qhelpers::add_plot(graph, plot_name(speaker), *curve);
        });
    }

    model.refresh = run_all(std::move(refresh));
    return model;
}

}  // namespace qor3_qml_cpp
