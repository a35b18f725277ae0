/*
 * Runs the curve viewer from opening to closing. show() checks the document, fills the settings
 * and lets the binder turn them into rows and a redraw function, which runs at once if a chart
 * view is attached and otherwise waits in pending_plot_ for the chart's valid_changed signal.
 * hide() undoes all of this. In both directions the old rows are destroyed only after the change
 * signal, because the view may read them until then.
 */
#include "ui/widgets/qwindow_curve_viewer.h"

#include <utility>

#include "calc/measurement_context.h"
#include "calc/target_capabilities.h"
#include "file_management/file.h"
#include "foundation/worker_threadpool.h"
#include "logging/local_logger.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

qor::mini_pals::logging::LocalLogger logger("qwindow_curve_viewer");

// What the view shows while no document is on show.
qt_vector<QPropertyInterfaceBase>& empty_list() {
    static qt_vector<QPropertyInterfaceBase> list;
    return list;
}

}  // namespace

qwindow_curve_viewer::qwindow_curve_viewer(qprompt* prompt)
    : QObject(nullptr),
      graph_(qgraph::make(QString())),
      legend_(this),
      prompt_(prompt),
      done_button_(this, tr("Done")) {
    // A chart view attaches only after the window has opened: the drawing waits for it.
    connect(graph_.get(), &qgraph::valid_changed, graph_.get(), [this](bool valid) { on_graph_valid(valid); },
            Qt::DirectConnection);
    done_button_.connect_action([this] { hide(); });
}

// The connection has the graph as sender and as context object, so Qt would not remove it when the
// window is destroyed.
qwindow_curve_viewer::~qwindow_curve_viewer() {
    // The graph may outlive the window in a pending chart update; nothing may reach back here.
    disconnect(graph_.get(), &qgraph::valid_changed, graph_.get(), nullptr);
}

void qwindow_curve_viewer::show(qor::file& document, qor::worker_threadpool& pool) {
    const qor::target_capabilities* capabilities = document.capabilities;
    const qor::measurement_context* context = document.measurement_metadata.get_measurement_context();
    // All checks come before the first change, so a refused call leaves a window that is already
    // open with its rows, settings and chart untouched.
    if (!bind_) {
        QOR_LOG(logger, spdlog::level::warn, "curve viewer not shown: no binder");
        return;
    }
    if (capabilities == nullptr || context == nullptr) {
        QOR_LOG(logger, spdlog::level::warn, "curve viewer not shown: the document has no device or no context");
        return;
    }
    if (capabilities->profiles.empty() || capabilities->speakers.empty()) {
        QOR_LOG(logger, spdlog::level::warn, "curve viewer not shown: the device lists {} profiles and {} speakers",
                capabilities->profiles.size(), capabilities->speakers.size());
        return;
    }

    qor::calculations::calculator_base_args args{pool, logger, *capabilities, *context};
    settings_.profiles = capabilities->profiles;
    settings_.speakers = capabilities->speakers;
    // front() relies on the check above that neither list is empty; bind_ then receives settings_
    // by reference, already filled.
    settings_.profile = settings_.profiles.front();
    settings_.speaker = settings_.speakers.front();
    settings_.document = &document;

    curve_viewer_model made = bind_(args, this, graph_, settings_, legend_);
    auto previous = std::exchange(settings_list_, std::move(made.settings));
    if (graph_->get_valid()) {
        // A plot left waiting by an earlier show() is replaced by this one and must not run later.
        pending_plot_ = nullptr;
        // The binder may return no redraw function, and calling an empty std::function throws.
        if (made.redraw) {
            made.redraw();
        }
    } else {
        pending_plot_ = std::move(made.redraw);
    }
    emit curve_viewer_settings_changed();
    // Only once the view reads the new list.
    previous.reset();
    set_shown(true);
}

QAbstractListModel* qwindow_curve_viewer::get_curve_viewer_settings() const {
    if (settings_list_) {
        return settings_list_.get();
    }
    return &empty_list();
}

// Changes the flag and nothing else: writing false from QML leaves rows, chart and settings in
// place, and only hide() clears them.
void qwindow_curve_viewer::set_shown(bool shown) {
    if (shown_ == shown) {
        return;
    }
    shown_ = shown;
    emit shown_changed();
}

void qwindow_curve_viewer::hide() {
    set_shown(false);
    // Without this, a chart view attaching after the close would still draw the curves of the
    // previous document.
    pending_plot_ = nullptr;
    graph_->reset_graph();
    graph_->remove_all();
    legend_.removeAll();
    // The rows write into the settings: they go only after the view has let go of them.
    settings_ = curve_viewer_settings{};
    // The move leaves settings_list_ null, so a view that reads the property during the signal
    // already gets the empty list.
    auto previous = std::move(settings_list_);
    emit curve_viewer_settings_changed();
    previous.reset();
}

void qwindow_curve_viewer::show_help() {
    if (prompt_ == nullptr) {
        return;
    }
    prompt_->display_async_ok_prompt(
        tr("Curve Viewer Help"),
        tr("The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, "
           "and QOR correction curves for each speaker in your system. Here you can overlay all of these curves on "
           "one graph or view each individually to toggling curves on and off."));
}

void qwindow_curve_viewer::on_graph_valid(bool valid) {
    // A view going away leaves a waiting plot in place for the next one that attaches.
    if (!valid || !pending_plot_) {
        return;
    }
    // Taken out before the call, so the plot runs once even if drawing makes the chart signal
    // again. A moved-from std::function has no specified content, hence the explicit null.
    auto plot = std::move(pending_plot_);
    pending_plot_ = nullptr;
    plot();
}

}  // namespace qor3_qml_cpp
