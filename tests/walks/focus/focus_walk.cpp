// Where the focus goes in the real window.
// The correction wizard with the keyboard alone, from the configuration step on: Return presses
// whatever has the focus, Tab and Shift+Tab move it, and every step must show its main button
// focused so that Return is enough to go on, also once a prompt over the step has closed. The way
// to the configuration (the device and its positions) is set up through the native models. Where
// the focus is not where Return should find it, the walk notes that and presses the button
// through its model instead, so that one fault does not hide the others.
// A click on a drop-down low in a configuration card taller than the view: the page stays where
// it is and the list opens under the field.
// The very first launch with the keyboard: the language window, the mode window, the launch screen.

#include <QLatin1String>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/fakes/skipping_clock.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qupload_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qwindow_export_pdf.h"
#include "ui/widgets/qpi_string_list.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

bool export_window_open() {
    QObject* popup = find_object(main_window(), QStringLiteral("export_pdf_window"));
    return popup && popup->property("opened").toBool();
}

// The item with the keyboard focus, by its objectName; "<none>" when no item has it, and its
// kind where it has no name.
QString focused() {
    QQuickItem* item = main_window() ? main_window()->activeFocusItem() : nullptr;
    if (item == nullptr) return QStringLiteral("<none>");
    if (!item->objectName().isEmpty()) return item->objectName();
    return QStringLiteral("<unnamed %1>").arg(QLatin1String(item->metaObject()->className()));
}

void shift_tab() {
    activate(main_window());
    QTest::keyClick(main_window(), Qt::Key_Backtab, Qt::ShiftModifier);
}

// Writes where the focus is as "<name>_focus"; presses Return when it is on `expected`, else
// writes "<name>_pressed_by_model" and runs `instead`.
void press_return(const char* name, const char* expected, const std::function<void()>& instead) {
    const QString now = focused();
    fact((std::string(name) + "_focus").c_str(), now);
    if (now == QLatin1String(expected)) {
        key(main_window(), Qt::Key_Return);
    } else {
        fact((std::string(name) + "_pressed_by_model").c_str(), true);
        instead();
    }
}

bool measure_waits_for_continue() {
    return view_shown("qor/measure/Measure.qml") && measure()->get_state() == screen_state::paused &&
           !measure()->get_busy() && measure()->get_continue_button()->get_enabled();
}

void continue_measuring() { invoke_action(measure()->get_continue_button()); }

// The measurement's pauses: Return at each one, until the run is complete; its Continue then
// counts down, and Return presses it at once. A pause is told by the screen's busy flag going on
// and off again after a press, which a poll could miss between two ticks.
std::vector<step> measurement() {
    auto pauses = std::make_shared<int>(0);
    auto busy = std::make_shared<std::unique_ptr<signal_count>>();
    return {
        {"measurement paused", [] { return measure_waits_for_continue(); }, nullptr},
        {"measurement paused settled", after_ticks(10),
         [busy] {
             shoot_step("measure_start");
             *busy = std::make_unique<signal_count>(measure(), &qor3_qml_cpp::qscreen_base::busy_changed);
             press_return("measure", "measure_continue", continue_measuring);
         }},
        {"measured",
         [pauses, busy] {
             if ((*busy)->seen_since_mark(2) && measure_waits_for_continue()) {
                 ++*pauses;
                 (*busy)->mark();
                 press_return("measure_pause", "measure_continue", continue_measuring);
             }
             return measure()->get_state() == screen_state::complete;
         },
         [pauses] {
             fact("measure_pauses", *pauses);
             press_return("measure_complete", "measure_continue", continue_measuring);
         }},
    };
}

walk::scenario the_wizard_with_the_keyboard() {
    walk::scenario s;
    s.steps = [] {
        std::vector<step> steps = steps_to_the_configuration();
        std::vector<step> rest = {
            // The fewest positions keep the walk short; chosen through the model, as set-up.
            {"configuration", [] { return configuration_ready() && positions_row() != nullptr; },
             [] {
                 auto* row = positions_row();
                 if (row->index() != 0) row->set_index(0);
             }},
            {"configured", [] { return !configuration()->get_busy(); }, nullptr},
            {"configuration settled", after_ticks(20),
             [] {
                 shoot_step("configuration");
                 press_return("configuration", "configuration_continue",
                              [] { invoke_action(configuration()->get_continue_button()); });
             }},
            {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_row() >= 0; },
             nullptr},
            {"microphones settled", after_ticks(10),
             [] {
                 fact("demo_microphone_row", demo_microphone_row());
                 shoot_step("microphones");
                 press_return("microphone", "microphone_tile_0", [] {
                     wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone_row());
                 });
             }},
        };
        steps.insert(steps.end(), rest.begin(), rest.end());
        for (auto& st : measurement()) steps.push_back(std::move(st));
        std::vector<step> end = {
            {"review offer", [] { return review_shown() && prompt_open(); }, nullptr},
            {"review offer settled", after_ticks(20),
             [] {
                 prompt_facts("offer");
                 fact("offer_focus", focused());
                 // Professional mode's third answer, "Review", only closes the question.
                 shift_tab();
                 shift_tab();
                 shoot_step("review_offer_moved");
                 press_return("offer_moved", "prompt_tertiary", [] { answer_prompt("prompt_tertiary"); });
             }},
            {"review", [] { return review_shown() && !prompt_open(); }, nullptr},
            {"review settled", after_ticks(10),
             [] {
                 shoot_step("review");
                 press_return("review", "review_continue", [] { invoke_action(review()->get_continue_button()); });
             }},
            {"upload complete", [] { return view_shown("qor/Upload.qml") && prompt_open() && !upload()->get_busy(); },
             nullptr},
            {"upload complete settled", after_ticks(20),
             [] {
                 prompt_facts("complete");
                 shoot_step("upload_complete");
                 press_return("complete", "prompt_primary", [] { answer_prompt("prompt_primary"); });
             }},
            {"back at the review", [] { return review_shown() && !prompt_open() && !review()->get_busy(); }, nullptr},
            {"back at the review settled", after_ticks(10),
             [] {
                 fact("review_again_focus", focused());
                 shoot_step("review_after_upload");
                 // Continue, Curve Viewer, Create a PDF.
                 key(main_window(), Qt::Key_Tab);
                 key(main_window(), Qt::Key_Tab);
                 press_return("export", "review_export_pdf",
                              [] { invoke_action(review()->get_export_to_pdf_button()); });
             }},
            // A prompt over an auxiliary window gives the focus back to that window, not to the
            // step under it: Return there must not upload.
            {"export window", [] { return export_window_open() && !prompt_open(); }, nullptr},
            {"export window settled", after_ticks(20),
             [] {
                 fact("export_window_focus", focused());
                 walk::back().get_window_controller()->get_window_export_pdf()->show_help();
             }},
            {"export help", [] { return prompt_open(); }, nullptr},
            {"export help settled", after_ticks(20),
             [] {
                 prompt_facts("export_help");
                 press_return("export_help", "prompt_primary", [] { answer_prompt("prompt_primary"); });
             }},
            {"export help answered", [] { return !prompt_open(); }, nullptr},
            {"export help answered settled", after_ticks(10),
             [] {
                 fact("export_window_focus_after_help", focused());
                 fact("export_window_open_after_help", export_window_open());
                 shoot_step("export_window_after_help");
                 key(main_window(), Qt::Key_Escape);
             }},
            {"export window closed", [] { return !export_window_open(); }, nullptr},
            {"export window closed settled", after_ticks(10),
             [] {
                 fact("view_after_export_window", current_view());
                 fact("focus_after_export_window", focused());
                 fact("upload_busy_after_export_window", upload()->get_busy());
             }},
        };
        for (auto& st : end) steps.push_back(std::move(st));
        for (auto& st : steps_to_quit()) steps.push_back(std::move(st));
        return steps;
    };
    return s;
}

// The configuration's scrolling grid, its flickable and what that scrolls.
QQuickItem* grid_view() { return visible_item("settings_grid"); }
QQuickItem* grid_flick() { return grid_view() ? grid_view()->property("contentItem").value<QQuickItem*>() : nullptr; }
qreal content_y() { return grid_flick() ? grid_flick()->property("contentY").toReal() : -1; }
qreal top_in_grid(QQuickItem* item) {
    auto* content = grid_flick()->property("contentItem").value<QQuickItem*>();
    return item->mapToItem(content, QPointF(0, 0)).y();
}

// The tallest card with a drop-down that is enabled, and its last such drop-down; null while
// there is none.
struct tall_card {
    QQuickItem* card = nullptr;
    QQuickItem* drop_down = nullptr;
};
tall_card tallest_card() {
    tall_card found;
    for (QQuickItem* card : items_named("room_card")) {
        if (!card->isVisible() || (found.card && card->height() <= found.card->height())) continue;
        QQuickItem* last = nullptr;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* in) {
            if (in->objectName() == QLatin1String("row_drop_down") && in->isVisible() && in->isEnabled()) last = in;
            for (QQuickItem* child : in->childItems()) collect(child);
        };
        collect(card);
        if (last) found = {card, last};
    }
    return found;
}

walk::scenario a_click_low_in_a_tall_card() {
    walk::scenario s;
    // The processor's cards are taller than the window; its pauses pass on a skipping clock.
    s.settings.command_clock = std::make_shared<skipping_clock>();
    auto scrolled = std::make_shared<qreal>(-1);
    s.steps = [scrolled] {
        std::vector<step> steps = steps_to_the_configuration(QStringLiteral("Demo_Processor"));
        std::vector<step> rest = {
            {"configuration", [] { return configuration_ready() && tallest_card().drop_down != nullptr; }, nullptr},
            {"configuration settled", after_ticks(20),
             [scrolled] {
                 const tall_card tall = tallest_card();
                 const qreal view = grid_view()->height();
                 fact("card_taller_than_the_view", tall.card->height() > view);
                 // The drop-down half way down the view, the card's top above it.
                 *scrolled = top_in_grid(tall.drop_down) - view / 2;
                 const qreal end = grid_flick()->property("contentHeight").toReal() - view;
                 fact("scrolled_within_the_grid", *scrolled >= 0 && *scrolled <= end);
                 fact("card_top_above_the_view", top_in_grid(tall.card) < *scrolled);
                 grid_flick()->setProperty("contentY", *scrolled);
             }},
            {"scrolled", after_ticks(10),
             [] {
                 shoot_step("tall_card_scrolled");
                 click(main_window(), tallest_card().drop_down);
             }},
            {"list open",
             [] {
                 auto* popup = tallest_card().drop_down->property("popup").value<QObject*>();
                 return popup && popup->property("opened").toBool();
             },
             nullptr},
            {"list open settled", after_ticks(10),
             [scrolled] {
                 QQuickItem* field = tallest_card().drop_down;
                 auto* popup = field->property("popup").value<QObject*>();
                 auto* list = popup->property("contentItem").value<QQuickItem*>();
                 fact("grid_moved_by", static_cast<int>(content_y() - *scrolled));
                 fact("drop_down_focused", field->hasActiveFocus());
                 // The list's top edge (inside its 1-pixel frame) under the field's bottom edge.
                 fact("list_under_the_field", static_cast<int>(list->mapToScene(QPointF(0, 0)).y() - 1 -
                                                               field->mapToScene(QPointF(0, field->height())).y()));
                 shoot_step("tall_card_list_open");
                 key(main_window(), Qt::Key_Escape);
             }},
            {"list closed",
             [] { return !tallest_card().drop_down->property("popup").value<QObject*>()->property("visible").toBool(); },
             [scrolled] { fact("grid_moved_after_the_list", static_cast<int>(content_y() - *scrolled)); }},
        };
        steps.insert(steps.end(), rest.begin(), rest.end());
        for (auto& st : steps_to_quit()) steps.push_back(std::move(st));
        return steps;
    };
    return s;
}

// The item with the keyboard focus in a window of its own (made the active one first, as a
// window manager would when it opens), as focused() names it.
QString focused_in(const char* window) {
    QQuickWindow* w = find_window(QString::fromLatin1(window));
    if (w) activate(w);
    QQuickItem* item = w ? w->activeFocusItem() : nullptr;
    if (item == nullptr) return QStringLiteral("<none>");
    return item->objectName().isEmpty() ? QStringLiteral("<unnamed>") : item->objectName();
}

// The very first launch with the keyboard: the language window has no row chosen at first, so
// Down comes before Return; the mode window and the launch screen take Return at once.
walk::scenario the_first_launch_with_the_keyboard() {
    walk::scenario s;
    s.settings.first_launch = true;
    s.steps = [] {
        return std::vector<step>{
            {"language window", [] { return window_shown(QStringLiteral("language_window")); }, nullptr},
            {"language window settled", after_ticks(10),
             [] {
                 QQuickWindow* w = find_window(QStringLiteral("language_window"));
                 fact("language_focus", focused_in("language_window"));
                 key(w, Qt::Key_Return);
                 fact("language_window_after_return", window_shown(QStringLiteral("language_window")));
                 key(w, Qt::Key_Down);
                 fact("language_focus_after_down", focused_in("language_window"));
                 shoot(w, walk::shots(), QStringLiteral("language_after_down"));
                 key(w, Qt::Key_Return);
             }},
            {"mode window", [] { return walk::back_end_ready() && window_shown(QStringLiteral("mode_window")); },
             nullptr},
            {"mode window settled", after_ticks(10),
             [] {
                 fact("mode_focus", focused_in("mode_window"));
                 key(find_window(QStringLiteral("mode_window")), Qt::Key_Return);
             }},
            {"launch", [] { return at_launch() && !window_shown(QStringLiteral("mode_window")); }, nullptr},
            {"launch settled", after_ticks(20),
             [] {
                 fact("wizard_mode_chosen", walk::back().get_app_settings_controller().is_wizard_mode());
                 fact("launch_focus", focused_in("main_window"));
                 shoot_step("launch");
                 key(main_window(), Qt::Key_Return);
             }},
            {"discovery", [] { return view_shown("shared/Discovery.qml"); },
             [] { fact("view_after_return", current_view()); }},
            {"quit", after_ticks(10), [] { main_window()->close(); }},
        };
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    return walk::walk_main(argc, argv,
                           {
                               {"the_wizard_with_the_keyboard", the_wizard_with_the_keyboard()},
                               {"a_click_low_in_a_tall_card", a_click_low_in_a_tall_card()},
                               {"the_first_launch_with_the_keyboard", the_first_launch_with_the_keyboard()},
                           });
}
