// The curve viewer window opened at the review, its rows, curves, panning, Help and Done.

#include <QStringList>
#include <QtCharts/QXYSeries>

#include <memory>

#include "support/windows/curve_viewer_test_binder.h"
#include "main_window_scenarios.h"
#include "ui/bindings/row_factories.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/shell/back_end.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor::test::window_roads {

qor3_qml_cpp::qwindow_curve_viewer* curve_viewer() {
    return back().get_window_controller()->get_window_curve_viewer();
}

// Looked up anew on each call, so the last step can take a null result as a sign that the window
// is gone.
QObject* curve_viewer_popup() { return find_object(main_window(), "curve_viewer_window"); }

// The popup is held as a plain QObject, so the search for items has to start at its contentItem
// property. Null if the popup, its content or the named item is missing.
QQuickItem* curve_viewer_item(const char* name) {
    QObject* popup = curve_viewer_popup();
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? item_below(content, name) : nullptr;
}

// Finds a series by the name it carries in the graph, such as "Target" or "EQ Curve". Conditions
// test the result before calling count(), since the graph or series may not exist yet.
QtCharts::QXYSeries* curve_viewer_series(const char* name) {
    QQuickItem* graph = curve_viewer_item("curve_viewer_graph");
    return graph ? card_series(graph, QString::fromLatin1(name)) : nullptr;
}

QString x_axis_range() {
    QQuickItem* graph = curve_viewer_item("curve_viewer_graph");
    QObject* x = graph ? graph->property("chart_axes").toMap().value("x_axis").value<QObject*>() : nullptr;
    return x ? x->property("min").toString() + ".." + x->property("max").toString() : QStringLiteral("<none>");
}

// Lives at namespace scope because several steps read it. It starts with a zero of its own and is
// pointed at the binder's counter once that binder exists.
auto viewer_draws = std::make_shared<int>(0);

// Opened at the review as the review step opens it, with the viewer's own binder counting its
// redraws.
std::vector<step> curve_viewer_window() {
    // Shared because the steps run after this function has returned: a reference to a local string
    // would dangle, while the captured pointer copies all reach the same string.
    auto range_before = std::make_shared<QString>();
    return {
        close_release_notes(),
        {"launch view", [] { return at_launch(the_back_end); },
         [] { qor::test::click(main_window(), find_item(main_window(), "recent_file_row")); }},
        {"fixture opened", [] { return at_review_offer_aside(); },
         [] {
             // The binder is a local that ends with this action. Sharing its counter through
             // viewer_draws keeps the count readable in later steps.
             qor::test::counting_curve_viewer_binder binder;
             viewer_draws = binder.draws;
             curve_viewer()->set_binder(binder);
             // The counter is read before show(), right after it and once the series has points,
             // so redraws can be told apart by the stage that caused them.
             fact("draws_before_view", *viewer_draws);
             curve_viewer()->show(back().get_file(), *back().tp());
             fact("draws_at_show", *viewer_draws);
             fact("pending_at_show", curve_viewer()->has_pending_plot());
         }},
        {"window open",
         [] {
             // Being opened is not enough: the series must exist and hold points, or the following
             // facts would describe an empty graph.
             QObject* popup = curve_viewer_popup();
             return popup && popup->property("opened").toBool() && curve_viewer_series("Target") &&
                    curve_viewer_series("Target")->count() > 0;
         },
         [] {
             fact("draws_after_attach", *viewer_draws);
             // The correction as well, on its own axis.
             auto* list = curve_viewer()->get_curve_viewer_settings();
             // The row is chosen by position, index 8 being the ninth, and its object comes from
             // the first role after Qt::UserRole. If the order of the list changes, this switches
             // on another curve, while the next step still waits for points in "EQ Curve".
             list->data(list->index(8), Qt::UserRole + 1).value<QObject*>()->setProperty("value", true);
         }},
        {"correction drawn", [] { return curve_viewer_series("EQ Curve") && curve_viewer_series("EQ Curve")->count() > 0; },
         [] {}},
        drawn("curve viewer drawn"),
        {"curve viewer facts", [range_before] { return true; },
         [range_before] {
             QQuickItem* rows = curve_viewer_item("curve_viewer_rows");
             // A missing list reads -1, which keeps it apart from a list with 0 rows.
             fact("viewer_rows", rows ? rows->property("count").toInt() : -1);
             QStringList labels;
             for (QQuickItem* label : items_below(rows, "row_label")) {
                 labels << label->property("text").toString();
             }
             fact("viewer_row_labels", labels.join(QLatin1Char('|')));
             fact("viewer_legend", curve_viewer()->get_legend()->get_names().join(QLatin1Char(',')));
             QQuickItem* done = curve_viewer_item("curve_viewer_done");
             fact("viewer_done", done && done->isVisible());
             fact("viewer_done_focus", done && done->hasActiveFocus());
             QQuickItem* title = curve_viewer_item("header_window_title");
             fact("viewer_title", title ? title->property("text").toString() : QStringLiteral("<none>"));
             QObject* popup = curve_viewer_popup();
             QObject* loader = find_object(main_window(), "run_qor_loader");
             auto* review = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
             // The popup's size as a share of the review view, so the fact does not hang on the
             // window's absolute size: 960 by 540 over 1200 by 900 gives "0.8x0.6".
             fact("viewer_share", review ? QString::number(popup->property("width").toDouble() / review->width()) +
                                               "x" +
                                               QString::number(popup->property("height").toDouble() /
                                                               review->height())
                                         : QStringLiteral("<no review view>"));
             fact("viewer_target_points", curve_viewer_series("Target")->count() > 0);
             fact("viewer_eq_points", curve_viewer_series("EQ Curve")->count() > 0);
             *range_before = x_axis_range();
             shoot(main_window(), shots, "curve_viewer");
             // Sent only after the range is stored just above; read later, the stored range could
             // already be the panned one and the next condition would never see a difference.
             qor::test::key(main_window(), Qt::Key_Right);
         }},
        {"panned", [range_before] { return x_axis_range() != *range_before; },
         [range_before] {
             fact("viewer_panned_right", *range_before + " -> " + x_axis_range());
             qor::test::click(main_window(), curve_viewer_item("header_help"));
         }},
        {"help", [] { return prompt_open(); },
         [] {
             // Facts and screenshot come before the answer, which closes the prompt. Done is
             // clicked in a later step, once no prompt is open over the viewer.
             prompt_facts("viewer_help");
             shoot(main_window(), shots, "curve_viewer_help");
             answer_prompt("prompt_primary");
         }},
        {"help closed", [] { return !prompt_open(); },
         [] { qor::test::click(main_window(), curve_viewer_item("curve_viewer_done")); }},
        {"closed", [] { return !curve_viewer()->get_shown() && !curve_viewer_popup(); },
         [] {
             // Read after Done has closed the window, to record what the viewer still holds: its
             // number of rows and whether its profile pointer is null.
             fact("viewer_rows_after_done", curve_viewer()->get_curve_viewer_settings()->rowCount());
             fact("viewer_profile_after_done", curve_viewer()->get_settings().profile == nullptr);
             main_window()->close();
         }},
        quit_question(),
    };
}

}  // namespace qor::test::window_roads
