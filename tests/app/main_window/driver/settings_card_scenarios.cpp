// The settings steps' cards in the real window: two level graph cards and a room card put in place
// of the stand-in's own, their curves, speakers and zoom by keys and buttons.

#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "file_management/app_settings.h"
#include "foundation/speaker_model.h"
#include "main_window_scenarios.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "support/profiles/fixture_document.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/screens/qor/qlevels_screen.h"
#include "ui/screens/qor/qspeaker_enables_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/convert_curve.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor::test::window_roads {

// Builds a list of steps, each a name, a condition and an action, that takes the window through
// the levels and the speaker enables and writes down what it shows. The screens' card lists are
// emptied and refilled with known cards, whose items are then found again by name in the QML tree.
// Curves are plotted on the back-end's pool, so a later condition has to see both series before
// the facts are read. The grid zoom is one value shared by the two steps, so each zoom condition
// counts on the value the step before it left behind.
QQuickItem* settings_grid() { return find_item(main_window(), "settings_grid"); }
// Without a grid the width is -1, a value no real cell has, so the fact shows the lack instead of
// a plausible number.
double grid_cell_width() { return settings_grid() ? settings_grid()->property("cell_width").toDouble() : -1; }
std::vector<QQuickItem*> cards(const char* name) { return items_named(name); }

// What the user's settings file holds now, not what the back-end remembers.
int stored_grid_zoom() { return qor::app_settings_controller(config_folder().string()).get_grid_zoom(); }

// Zoom facts under `at`: the stored zoom, the grid's cell and every card's width.
void zoom_facts(const std::string& at, const char* card_name) {
    // The suffix ties the four facts of one moment together: "levels_plus" gives zoom_levels_plus,
    // stored_zoom_levels_plus and so on, the names the test looks up.
    fact(("zoom_" + at).c_str(), back().get_grid_zoom());
    fact(("stored_zoom_" + at).c_str(), stored_grid_zoom());
    // QString::number keeps up to six significant digits and no trailing zeros, so 650 reads "650"
    // and 747.5 reads "747.5". The test compares these texts.
    fact(("cell_width_" + at).c_str(), QString::number(grid_cell_width()));
    QStringList widths;
    for (QQuickItem* card : cards(card_name)) {
        // One entry per card in the order found: two level cards at 115 % give "747.5,747.5", the
        // single room card gives "650".
        widths << QString::number(card->width());
    }
    fact(("card_widths_" + at).c_str(), widths.join(QLatin1Char(',')));
}

// The grid takes the keys once it has the focus, as after a click into it.
void grid_key(Qt::Key k) {
    // A missing grid does not hold the key back; it then goes to whatever has the focus in the
    // window.
    if (QQuickItem* grid = find_item(main_window(), "settings_grid_view")) {
        grid->forceActiveFocus();
    }
    qor::test::key(main_window(), k);
}

// The curves of the two level cards: what the document holds for the first profile.
struct level_card {
    const char* title;
    // Not owned. It is the key under which the document's measurements and targets are looked up.
    qor::speaker const* spkr;
};
// The order counts: entry i supplies the title of card i when the list is filled and the curves of
// row i when it is plotted.
const level_card level_cards[] = {{"Front Left", qor::basic_speaker::left()}, {"Center", qor::basic_speaker::center()}};

qor3_qml_cpp::qlevels_screen* levels_screen() { return back().get_run_qor_controller()->get_levels_screen(); }
qor3_qml_cpp::qspeaker_enables_screen* enables_screen() {
    return back().get_run_qor_controller()->get_speaker_enables_screen();
}

// Posted from the worker pool, as a step's calculation would.
void plot_level_cards() {
    const qor::file& doc = back().get_file();
    const auto* profile = &qor::basic_speaker_profile::profile1;
    auto* list = levels_screen()->get_settings_cards();
    // The model's row count also indexes level_cards, so the list must hold no more rows than that
    // table. The step that fills it clears it first and pushes one card per entry.
    for (int i = 0; i < list->count(); ++i) {
        const level_card& c = level_cards[i];
        // Both curves are copied here, on the calling thread, and again into the task, so the
        // worker never reads the document itself.
        const qor::CCurve measured = doc.balanced_measurements.at(profile).at(c.spkr);
        const qor::CCurve target = doc.targets.at(profile).at(c.spkr);
        // The task keeps a weak reference, so a plot still waiting in the queue does not keep the
        // graph of a removed card alive.
        std::weak_ptr<qor3_qml_cpp::qgraph> graph =
            list->data(list->index(i), Qt::UserRole + 1).value<qor3_qml_cpp::QSettingsGraph*>()->get_graph_ref();
        back().tp()->emplace([graph, measured, target] {
            double top = 0;
            for (const auto* curve : {&measured, &target}) {
                for (const QPointF& p : qor3_qml_cpp::qhelpers::convert_curve(*curve)) {
                    // The larger peak of the two curves sets the range: rounded up to a ten, plus
                    // ten more. A peak of 3.2 gives 20, a peak of 10 also gives 20. As top starts
                    // at 0, curves wholly below zero give 10.
                    top = std::max(top, p.y());
                }
            }
            // The curves are levels relative to the target; the range first, so that it is set
            // by the time the curves show.
            qor3_qml_cpp::qhelpers::set_max(graph, std::ceil(top / 10) * 10 + 10);
            // The names given here are the ones card_series() is asked for later; a changed name
            // would leave level_cards_plotted() false.
            qor3_qml_cpp::qhelpers::add_plot(graph, QStringLiteral("Measurement"), measured);
            qor3_qml_cpp::qhelpers::add_plot(graph, QStringLiteral("Target"), target);
        });
    }
}

bool level_cards_plotted() {
    const auto shown = cards("graph_card");
    // The size is tested first because all_of is true for an empty range, which would report
    // plotted curves before a card exists.
    return shown.size() == 2 && std::all_of(shown.begin(), shown.end(), [](QQuickItem* card) {
               return card_series(card, QStringLiteral("Measurement")) && card_series(card, QStringLiteral("Target"));
           });
}

// Call it once level_cards_plotted() has held: the series pointers are used directly.
void level_card_facts() {
    const auto shown = cards("graph_card");
    fact("levels_cards", static_cast<int>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string p = "levels_card_" + std::to_string(i);
        QQuickItem* heading = item_below(shown[i], "card_heading");
        fact((p + "_heading").c_str(), heading ? heading->property("text").toString() : QStringLiteral("<none>"));
        // Besides the two hidden series that attach the axes.
        fact((p + "_series").c_str(), card_chart_view(shown[i])->property("count").toInt() - 2);
        for (const char* name : {"Measurement", "Target"}) {
            QtCharts::QXYSeries* s = card_series(shown[i], QString::fromLatin1(name));
            // The series name goes into the fact in lower case, as in
            // levels_card_0_measurement_color.
            const std::string n = p + "_" + QString::fromLatin1(name).toLower().toStdString();
            fact((n + "_color").c_str(), s->pen().color().name());
            // A yes or no, not the number of points.
            fact((n + "_points").c_str(), s->count() > 0);
            fact((n + "_visible").c_str(), s->isVisible());
            // pointsVector() returns a copy; held in a local, it keeps the two iterators below
            // valid.
            const auto points = s->pointsVector();
            const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                         [](QPointF a, QPointF b) { return a.y() < b.y(); });
            // For an empty series minmax_element returns the end twice, and no range is written.
            if (low != points.end()) {
                fact((n + "_range").c_str(), QString::number(low->y()) + ".." + QString::number(high->y()));
            }
        }
        QQuickItem* graph = item_below(shown[i], "card_graph");
        // The axis comes out of a QVariant map. If the graph or the entry is absent the pointer is
        // null and the axis fact is left out.
        QObject* y_axis = graph ? graph->property("chart_axes").toMap().value("y_axis").value<QObject*>() : nullptr;
        if (y_axis) {
            fact((p + "_y_axis").c_str(),
                 y_axis->property("min").toString() + ".." + y_axis->property("max").toString());
        }
    }
}

// The room stand-in's 5.1 layout, as placements of the drawing.
std::vector<qor::Speaker_ID> fixture_placements() {
    struct placement {
        qor::speaker const* spkr;
        qor::Speaker_ID id;
    };
    // The fixture's one subwoofer takes the left subwoofer's place in the drawing.
    const placement table[] = {
        {qor::basic_speaker::left(), qor::Speaker_ID::FRONT_LEFT},
        {qor::basic_speaker::right(), qor::Speaker_ID::FRONT_RIGHT},
        {qor::basic_speaker::center(), qor::Speaker_ID::CENTER},
        {qor::basic_speaker::surround_left(), qor::Speaker_ID::SURROUND_LEFT},
        {qor::basic_speaker::surround_right(), qor::Speaker_ID::SURROUND_RIGHT},
        {qor::basic_speaker::subwoofer(), qor::Speaker_ID::SUBWOOFER_LEFT},
    };
    std::vector<qor::Speaker_ID> ids;
    // The keys of the first profile's combined measurements decide which speakers are placed and
    // in what order. A speaker not in the table adds nothing.
    for (const auto& [spkr, curve] : back().get_file().combined_measurements.at(&qor::basic_speaker_profile::profile1)) {
        // A structured binding cannot leave a part out, so the unused curve is cast to void to
        // keep the compiler quiet.
        static_cast<void>(curve);
        for (const auto& p : table) {
            if (p.spkr == spkr) {
                ids.push_back(p.id);
            }
        }
    }
    return ids;
}

bool room_card_drawn() {
    const auto shown = cards("room_card");
    QQuickItem* room = shown.size() == 1 ? item_below(shown[0], "card_room") : nullptr;
    // The room's own flag is not enough: the centre speaker's item must exist too, as the facts
    // look at the speakers by name.
    return room && room->property("drawn").toBool() && item_below(room, "speaker_center");
}

void room_card_facts() {
    const auto shown = cards("room_card");
    fact("room_cards", static_cast<int>(shown.size()));
    // Needs at least one card, which room_card_drawn() has made sure of in the step's condition.
    QQuickItem* card = shown.front();
    QQuickItem* heading = item_below(card, "card_heading");
    fact("room_card_heading", heading ? heading->property("text").toString() : QStringLiteral("<none>"));
    QQuickItem* menu = item_below(card, "card_menu_button");
    fact("room_card_menu_button", menu && menu->isVisible());
    QStringList visible;
    QStringList active;
    QStringList tinted;
    // A std::function captured by reference lets the lambda call itself. The walk is depth first,
    // a parent before its children.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        const QString name = item->objectName();
        if (name.startsWith(QLatin1String("speaker_"))) {
            // "speaker_" has eight characters, so "speaker_front_left" becomes "front_left".
            const QString speaker = name.mid(8);
            if (item->isVisible()) {
                visible << speaker;
            }
            // State and tint are noted whether or not the speaker is visible, so a hidden speaker
            // left active would turn up in the fact.
            if (item->state() == QLatin1String("active")) {
                active << speaker;
            }
            QQuickItem* tint = item_below(item, "tint");
            if (tint && tint->isVisible()) {
                tinted << speaker;
            }
        }
        for (QQuickItem* child : item->childItems()) {
            walk(child);
        }
    };
    walk(item_below(card, "card_room"));
    // The walk follows the item tree; sorting makes the text independent of the order in which the
    // speakers are declared.
    visible.sort();
    fact("room_visible_speakers", visible.join(QLatin1Char(',')));
    fact("room_active_speakers", active.join(QLatin1Char(',')));
    fact("room_tinted_speakers", tinted.join(QLatin1Char(',')));
    QStringList markers;
    // Ten names are tried; a marker that is absent or hidden is left out.
    for (int i = 1; i <= 10; ++i) {
        QQuickItem* marker = item_below(card, ("position_" + std::to_string(i)).c_str());
        if (marker && marker->isVisible()) {
            markers << QString::number(i);
        }
    }
    fact("room_position_markers", markers.join(QLatin1Char(',')));
}

// The fixture open, the settings steps' own cards replaced by the scenario's: two graph cards at
// LEVELS, a room card at SPEAKER_ENABLES, and the grid zoom by keys and by buttons.
std::vector<step> settings_cards() {
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(the_back_end); },
         [] { qor::test::click(main_window(), find_item(main_window(), "recent_file_row")); }},
        {"fixture opened", [] { return at_review_offer_aside(); },
         [] {
             // So that no detour redirects the steps asked for.
             back().set_connection(std::make_shared<qor::connection_holder>());
             back().set_microphone(std::make_shared<qor::microphone_handle>());
             // Tall enough for both level cards in one shot.
             main_window()->resize(main_window()->width(), 1000);
             // The step is entered before its list is cleared, so cards put there on entry are
             // dropped as well.
             back().set_current_run_qor_state(RUN_QOR_STATE::LEVELS);
             levels_screen()->get_settings_cards()->clear();
             for (const auto& c : level_cards) {
                 levels_screen()->get_settings_cards()->push_back(
                     std::make_unique<qor3_qml_cpp::QSettingsGraph>(nullptr, QString::fromLatin1(c.title)));
             }
         }},
        {"level cards shown",
         [] {
             // The charts must exist before the curves are sent to them, so the condition asks for
             // both chart views and not just for the two cards.
             const auto shown = cards("graph_card");
             return loader_shows("run_qor_loader", "qor/customization/Levels.qml") && shown.size() == 2 &&
                    std::all_of(shown.begin(), shown.end(), [](QQuickItem* c) { return card_chart_view(c) != nullptr; });
         },
         [] { plot_level_cards(); }},
        {"level cards plotted", [] { return level_cards_plotted(); },
         [] {
             level_card_facts();
             zoom_facts("levels_start", "graph_card");
         }},
        drawn("level cards drawn"),
        {"levels shot", [] { return true; },
         [] {
             // The shot comes before the key, so it shows the cards at the zoom whose facts were
             // just written.
             shoot(main_window(), shots, "levels_cards");
             grid_key(Qt::Key_Plus);
         }},
        {"levels zoomed in", [] { return back().get_grid_zoom() != 100; },
         [] { zoom_facts("levels_plus", "graph_card"); }},
        drawn("zoomed level cards drawn"),
        {"levels zoom shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "levels_zoom_in");
             grid_key(Qt::Key_Minus);
         }},
        {"levels zoomed out", [] { return back().get_grid_zoom() != 115; },
         [] { zoom_facts("levels_minus", "graph_card"); }},
        drawn("level cards drawn again"),
        {"levels zoomed out shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "levels_zoom_out");
             // The zoom is back at 100 by now, which is what the room card's first facts and its
             // first zoom condition start from.
             back().set_current_run_qor_state(RUN_QOR_STATE::SPEAKER_ENABLES);
             enables_screen()->get_settings_cards()->clear();
             auto card = std::make_unique<qor3_qml_cpp::qsettings_room_3d>(nullptr, QStringLiteral("Speakers"));
             // The room is filled while the pointer is still held here; after the move below, card
             // is empty and the list owns it.
             card->get_room()->update(fixture_placements(), static_cast<int>(qor::test::fixture_positions), 1,
                                      qor::Speaker_ID::CENTER);
             enables_screen()->get_settings_cards()->push_back(std::move(card));
         }},
        {"room card shown",
         [] { return loader_shows("run_qor_loader", "qor/customization/SpeakerEnables.qml") && room_card_drawn(); },
         [] {
             room_card_facts();
             zoom_facts("room_start", "room_card");
         }},
        drawn("room card drawn"),
        {"room shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "speaker_enables_room");
             // The room goes out first and then in, 100 to 85 to 100, the reverse of the levels,
             // and by buttons instead of keys.
             qor::test::click(main_window(), find_item(main_window(), "grid_zoom_out"));
         }},
        {"room zoomed out", [] { return back().get_grid_zoom() != 100; },
         [] { zoom_facts("room_minus", "room_card"); }},
        drawn("narrow room card drawn"),
        {"room zoomed out shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "speaker_enables_zoom_out");
             qor::test::click(main_window(), find_item(main_window(), "grid_zoom_in"));
         }},
        {"room zoomed in", [] { return back().get_grid_zoom() != 85; },
         [] { zoom_facts("room_plus", "room_card"); }},
        drawn("room card drawn again"),
        {"room zoomed in shot", [] { return true; },
         [] {
             shoot(main_window(), shots, "speaker_enables_zoom_in");
             // Closing raises the question about unsaved changes, which the last step deals with.
             main_window()->close();
         }},
        quit_question(),
    };
}

}  // namespace qor::test::window_roads
