/*
 * Builds the cards on which a profile's levels are set: one for the reference level and the
 * distance units, then one per speaker. bind_levels copies curves and delays from the document
 * into a shared source, and levels_build carries that and the common lists from card to card. A
 * changed value goes from its row to a calculation on the pool, whose result is posted to the
 * charts. The cards work directly on the caller's levels, units and distances, which must last as
 * long as they do; the replot and the distance update first check through a weak pointer that
 * their row still exists.
 */
#include "ui/bindings/levels_model.h"

#include <QPointer>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calc/level_calculators.h"
#include "calc/normalize_delays.h"
#include "calc/pi_binder.h"
#include "dsp/curve.h"
#include "ui/bindings/changed_handler.h"
#include "ui/bindings/graph_menu.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/qml_graph_binder.h"
#include "ui/bindings/row_factories.h"
#include "ui/qml_types/string_helper.h"

namespace qor3_qml_cpp {

namespace {

using qor::calculations::speaker_curves;
using qor::calculations::speaker_values;
using rows_t = std::vector<std::unique_ptr<QPropertyInterfaceBase>>;
using menu_t = std::vector<std::unique_ptr<qmenu_item>>;
using distance_storage = basic_storage<qor::readonly_binding<std::string>>;

// What the model took from the document when it was built; read by its passes and menu entries.
struct levels_source {
    // Curves and delays are copies, so later passes do not go back to the document for them.
    // `delays` stays empty and `source` null when the document has none, and a change of units
    // then leaves the distances alone.
    qor::speaker_profile const* profile = nullptr;
    speaker_curves curves;
    std::optional<speaker_values> delays;
    qor::speaker_profile const* source = nullptr;
};

// What a reference pass plots with, taken on the GUI thread.
struct reference_snapshot {
    // Values instead of references, because the pass runs on the pool while the GUI thread may
    // change the levels or drop a chart.
    qor::reference_level_t reference;
    std::vector<std::weak_ptr<qgraph>> graphs;
};

qmenu_item* add_item(menu_t& menu, QObject* parent, const QString& text) {
    menu.push_back(std::make_unique<qmenu_item>(parent, text));
    return menu.back().get();
}

std::unique_ptr<QSettingsGraph> finish_card(std::unique_ptr<QSettingsGraph> card, rows_t rows, menu_t menu) {
    card->set_settings(std::move(rows));
    card->set_menu(std::move(menu));
    return card;
}

// The speakers that get a card: those of the device with a curve, every other speaker before the
// subwoofers, each in the device's order.
std::vector<qor::speaker const*> card_speakers(const qor::target_capabilities& caps, const speaker_curves& curves) {
    // Two passes over the device's list, first without and then with the subwoofers: subwoofer,
    // left, right becomes left, right, subwoofer. A curve for a speaker the device lacks gets no
    // card.
    std::vector<qor::speaker const*> shown;
    for (bool subwoofers : {false, true}) {
        for (auto const* s : caps.speakers) {
            if (s->isSub() == subwoofers && curves.contains(s)) shown.push_back(s);
        }
    }
    return shown;
}

// What every card is built from, and the lists the cards add to: the refresh list the model
// runs, the notifications of a whole auto-detect, the distance texts a change of units rewrites
// and the charts a reference pass plots on.
struct levels_build {
    levels_build(const qor::calculations::calculator_base_args& args, QObject* parent_object,
                 std::shared_ptr<levels_source> taken, qor::distance_units& distance_units,
                 speaker_values& speaker_distances, qor::levels_t& document_levels)
        : a(args),
          parent(parent_object),
          source(std::move(taken)),
          units(distance_units),
          distances(speaker_distances),
          levels(document_levels),
          binder(a, parent) {}

    // References to bind_levels' arguments and locals; this object lives only while the cards are
    // built. Closures that stay behind must copy what they need from it, which is why the lists
    // below are held by shared pointer.
    const qor::calculations::calculator_base_args& a;
    QObject* parent;
    std::shared_ptr<levels_source> source;
    qor::distance_units& units;
    speaker_values& distances;
    qor::levels_t& levels;
    refresh_list refresh = make_refresh_list();
    refresh_list auto_detect = make_refresh_list();
    std::shared_ptr<std::vector<std::weak_ptr<distance_storage>>> distance_texts =
        std::make_shared<std::vector<std::weak_ptr<distance_storage>>>();
    graph_list graphs = std::make_shared<std::list<std::weak_ptr<qgraph>>>();
    std::shared_ptr<const qor::CCurve> target = std::make_shared<const qor::CCurve>([] {
        qor::CCurve flat = qor::make_flat_fr_curve(10, 15, 20000, 0);
        flat.SetText("Target");
        return flat;
    }());
    const qml_graph_binder binder;
};

// The reference level and the distance units, with the auto-detect of the reference level
// alone and of the reference level and every channel; the reference line on every chart
// follows the reference level.
std::unique_ptr<QSettingsGraph> profile_wide_card(levels_build& b) {
    const qor::calculations::calculator_base_args& a = b.a;
    QObject* parent = b.parent;
    const std::shared_ptr<levels_source>& source = b.source;
    speaker_values& distances = b.distances;
    qor::levels_t& levels = b.levels;
    const auto& distance_texts = b.distance_texts;
    const refresh_list& auto_detect = b.auto_detect;
    const graph_list& graphs = b.graphs;
    const std::shared_ptr<const qor::CCurve>& target = b.target;

    auto card = std::make_unique<QSettingsGraph>(parent, LevelsTr::tr("Profile Wide Settings"));
    graphs->push_back(card->get_graph_ref());
    rows_t rows;
    menu_t menu;
    level_row reference = b.binder.bind_ref_level_new(levels);
    rows.emplace_back(reference.row);

    // Distances are optional: with an empty table there is no units row here and no distance row
    // on the speaker cards.
    if (!distances.empty()) {
        units_row unit = b.binder.bind_units(b.units);
        rows.emplace_back(unit.row);
        // The new distances are worked out on the pool from the model's own delays; they and
        // the texts are written on the GUI thread, where the rows show them.
        std::weak_ptr<mapping_storage<qor::distance_units>> unit_row = unit.storage;
        attach_changed_handler(unit.storage, a.pool, [a, source, unit_row, &distances,
                                                       distance_texts](qor::distance_units now) {
            if (!source->delays || !source->source) return;
            // Worked out from the stored delays, not from the distances on show, so that switching
            // units back and forth adds up no rounding error.
            speaker_values moved = qor::calculations::normalize_delays(a)(*source->delays, now, source->source);
            if (!context::main_thread) return;
            context::main_thread->run([unit_row, &distances, distance_texts, moved = std::move(moved)] {
                if (unit_row.expired()) return;  // the model is gone, and the distances may be
                // Entries are overwritten in place and none is added, since the distance rows are
                // bound to pointers into this table. A speaker without a new value keeps the old
                // one.
                for (auto& [speaker, distance] : distances) {
                    if (auto it = moved.find(speaker); it != moved.end()) distance = it->second;
                }
                for (const auto& text : *distance_texts) {
                    if (auto held = text.lock()) held->binding.refresh();
                }
            });
        });
    }

    std::weak_ptr<basic_storage<qor::range_binding<double>>> reference_row = reference.storage;
    // Detection here is a return to 0; a value that is 0 already is not set again.
    add_item(menu, parent, LevelsTr::tr("Auto-detect (system wide level)"))->connect_action([reference_row] {
        auto held = reference_row.lock();
        if (held && held->binding.value.get() != 0.0) held->binding.value.set(0.0);
    });
    auto_detect->push_back(notify_of(reference.binding->value));
    // Writes the results past the rows, straight into the levels, and runs the notifications
    // afterwards so that each sees the finished set. The list holds only the reference level's
    // entry at this point, but the closure shares it and so also reaches the speaker cards built
    // later.
    add_item(menu, parent, LevelsTr::tr("Auto-detect (system wide level and all channels)"))
        ->connect_action([a, source, &levels, auto_detect] {
            speaker_curves curves = source->curves;  // the calculation may mark the curves it reads
            const qor::levels_t computed = qor::calculations::levels(a)(curves, source->profile);
            levels.reference_level = computed.reference_level;
            for (auto& [speaker, level] : levels.speaker_level) {
                if (auto it = computed.speaker_level.find(speaker); it != computed.speaker_level.end()) {
                    level = it->second;
                }
            }
            for (const auto& notify : *auto_detect) notify();
        });
    add_graph_menu(parent, menu, card->qml_get_graph());

    // The snapshot is taken when the trigger fires, so `graphs` then includes the speaker cards'
    // charts as well. It comes back empty once the row is gone, because the levels may be gone
    // too.
    auto replot = make_snapshot_trigger<reference_snapshot>(
        a.pool,
        [reference_row, &levels, graphs]() -> std::optional<reference_snapshot> {
            if (reference_row.expired()) return std::nullopt;
            return reference_snapshot{levels.reference_level, {graphs->begin(), graphs->end()}};
        },
        [a, target](const reference_snapshot& now) {
            const double top = level_chart_top(now.reference);
            const qor::CCurve line =
                qor::calculations::balance_one(a)(*target, now.reference.db_spl + now.reference.db_offset);
            for (const auto& graph : now.graphs) {
                if (graph.expired()) continue;
                qhelpers::set_max(graph, top);
                add_named_plot(graph, line);
            }
        });
    reference.binding->value.add_monitor([replot](double) { replot(); });

    b.refresh->push_back(notify_of(reference.binding->value));
    return finish_card(std::move(card), std::move(rows), std::move(menu));
}

// A speaker's card: its level trim and, where the document has distances, its distance.
std::unique_ptr<QSettingsGraph> speaker_card(levels_build& b, qor::speaker const* speaker, qgraph_legend& legend) {
    const qor::calculations::calculator_base_args& a = b.a;
    QObject* parent = b.parent;
    const std::shared_ptr<levels_source>& source = b.source;
    qor::distance_units& units = b.units;
    speaker_values& distances = b.distances;
    qor::levels_t& levels = b.levels;

    auto card = std::make_unique<QSettingsGraph>(parent, string_helper::get_translation(speaker));
    legend.add(string_helper::from_string_view(speaker->name()), string_helper::get_translation(speaker));
    const std::weak_ptr<qgraph> graph = card->get_graph_ref();
    b.graphs->push_back(graph);
    rows_t rows;
    menu_t menu;
    level_row level = b.binder.bind_level_new(speaker, levels);
    rows.emplace_back(level.row);
    if (!distances.empty()) {
        // Where the table is not empty, each speaker with a card needs an entry, or `at` throws.
        // The row is bound to this address, so the table must not lose or move its entries.
        double* distance = &distances.at(speaker);
        auto text = make_text_row(LevelsTr::tr("Distance"),
                                  [&] { return qor::pi_binder(a).bind_distance(&units, distance); });
        rows.emplace_back(text.row);
        b.distance_texts->push_back(text.storage);
    }
    b.auto_detect->push_back(notify_of(level.binding->value));

    std::weak_ptr<basic_storage<qor::range_binding<double>>> level_row_storage = level.storage;
    // Sets the trim through the binding, unlike the auto-detect of all channels, so no separate
    // notification is run. The levels are read only after the lock has shown that the row still
    // exists.
    add_item(menu, parent, LevelsTr::tr("Autodetect"))->connect_action([a, speaker, &levels, level_row_storage] {
        auto held = level_row_storage.lock();
        if (!held) return;
        const double trim = qor::calculations::levels(a)(levels, speaker);
        held->binding.value.set(trim);
    });
    add_graph_menu(parent, menu, card->qml_get_graph());

    // The curve is there for certain, because card_speakers picks only speakers found in
    // source->curves. Each pass starts again from that curve, so offsets do not add up: 2 followed
    // by 3 gives 3, not 5.
    attach_changed_handler(level.storage, a.pool, [a, source, speaker, graph](double offset) {
        add_named_plot(graph, qor::calculations::balance_one(a)(source->curves.at(speaker), offset));
    });

    b.refresh->push_back(notify_of(level.binding->value));
    return finish_card(std::move(card), std::move(rows), std::move(menu));
}

}  // namespace

// Rounds the level plus 15 to the nearest multiple of 10, which leaves 10 to 20 dB of room above
// the reference. A level of 72 gives 87, then 8.7, rounded to 9, so 90; 69 gives 84 and ends at
// 80. Halves round away from zero: 70 gives 8.5 and so 90.
double level_chart_top(qor::reference_level_t const& reference) {
    return static_cast<double>(std::lround((reference.db_spl + reference.db_offset + 15.0) / 10.0) * 10);
}

settings_model<QSettingsGraph> bind_levels(qor::calculations::calculator_base_args& args, QObject* parent,
                                           qor::file const& doc, qor::distance_units& units,
                                           speaker_values& distances, qor::levels_t& levels,
                                           qgraph_legend& legend) {
    const qor::calculations::calculator_base_args a = args;
    auto source = std::make_shared<levels_source>();
    source->profile = doc.current_profile;
    // Throws when the current profile has no remapped measurements, before any card exists.
    source->curves = doc.remapped_measurements.at(source->profile);
    if (auto d = doc.remapped_delays.find(source->profile); d != doc.remapped_delays.end()) source->delays = d->second;
    if (auto s = doc.speaker_mapping.source_measurements.find(source->profile);
        s != doc.speaker_mapping.source_measurements.end()) {
        source->source = s->second;
    }

    levels_build b(a, parent, source, units, distances, levels);
    settings_model<QSettingsGraph> model;
    // Made while the list is still empty; the list is shared, so what the cards add below is run
    // too, the reference level first and then the speakers in card order.
    model.refresh = run_all(b.refresh);

    legend.add(QStringLiteral("Target"), QString());

    // ---- the profile-wide card ----
    model.cards.push_back(profile_wide_card(b));

    // ---- one card per speaker ----
    for (qor::speaker const* speaker : card_speakers(a.capabilities, source->curves)) {
        model.cards.push_back(speaker_card(b, speaker, legend));
    }
    return model;
}

}  // namespace qor3_qml_cpp
