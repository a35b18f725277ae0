#pragma once
// The model of the curve viewer, the pop-up of the review step that draws, for one speaker of one
// profile, the document's measurements, target, corrected result and correction on one chart.
// Showing it fills the settings from the open document and has the binder build the rows and the
// plot function; hiding it empties the chart and the settings again, so every opening starts from
// the defaults.

#include <QAbstractListModel>
#include <QObject>

#include <functional>
#include <memory>

#include "calc/calculator_base.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/widgets/curve_viewer_settings.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qproperty_interface_base.h"

namespace qor {
struct file;
class worker_threadpool;
}  // namespace qor

namespace qor3_qml_cpp {

class qprompt;

// What the binder hands back: the rows over the settings, and the function that draws the
// curves the settings choose.
struct curve_viewer_model {
    std::unique_ptr<qt_vector<QPropertyInterfaceBase>> settings;
    std::function<void()> redraw;
};

class qwindow_curve_viewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* curve_viewer_settings READ get_curve_viewer_settings NOTIFY
                   curve_viewer_settings_changed)
    Q_PROPERTY(qor3_qml_cpp::qgraph* graph READ get_graph CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* done_button READ get_done_button CONSTANT)
    Q_PROPERTY(bool shown READ get_shown WRITE set_shown NOTIFY shown_changed)
    Q_PROPERTY(qor3_qml_cpp::qprompt* prompt READ get_prompt CONSTANT)
public:
    using binder = std::function<curve_viewer_model(qor::calculations::calculator_base_args&, QObject* parent,
                                                    std::weak_ptr<qgraph> graph, curve_viewer_settings& settings,
                                                    qgraph_legend& legend)>;

    explicit qwindow_curve_viewer(qprompt* prompt);
    ~qwindow_curve_viewer() override;

    // Builds the rows and plots of every showing; without one the window does not open.
    void set_binder(binder bind) { bind_ = std::move(bind); }

    // Fills the settings from `document` (the first profile and speaker its device lists) and
    // opens the window; again while shown, it rebuilds the rows. The document must stay open
    // until hide(). A document whose device lists no profile or no speaker is not shown.
    void show(qor::file& document, qor::worker_threadpool& pool);

    // Never null: while hidden, an empty list shared by every window.
    QAbstractListModel* get_curve_viewer_settings() const;
    qgraph* get_graph() const { return graph_.get(); }
    qgraph_legend* get_legend() { return &legend_; }
    qbutton* get_done_button() { return &done_button_; }
    bool get_shown() const { return shown_; }
    void set_shown(bool shown);
    qprompt* get_prompt() const { return prompt_; }

    const curve_viewer_settings& get_settings() const { return settings_; }
    bool has_pending_plot() const { return static_cast<bool>(pending_plot_); }

public slots:
    void hide();
    void show_help();

signals:
    void curve_viewer_settings_changed();
    void shown_changed();

private:
    void on_graph_valid(bool valid);

    curve_viewer_settings settings_;
    std::unique_ptr<qt_vector<QPropertyInterfaceBase>> settings_list_;
    std::shared_ptr<qgraph> graph_;
    qgraph_legend legend_;
    qprompt* prompt_;
    std::function<void()> pending_plot_;
    qbutton done_button_;
    bool shown_ = false;
    binder bind_;
};

}  // namespace qor3_qml_cpp
