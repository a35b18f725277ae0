#pragma once
// The wizard's last step: per speaker the measured response, the target and the corrected
// response; the curve viewer, the PDF report and, where the device has it, the automatic phase
// adjustment; Continue goes to the upload. The first time the step is shown in a run it offers the
// upload at once.

#include <QAbstractListModel>

#include <functional>
#include <memory>

#include "ui/qml_types/qt_vector.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;

class qreview_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* settings READ get_settings NOTIFY settings_changed)
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* curve_viewer_button READ get_curve_viewer_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* export_to_pdf_button READ get_export_to_pdf_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* phase_adjust_button READ get_phase_adjust_button CONSTANT)
public:
    qreview_screen(back_end_base& back_end, qrun_qor_controller& controller);

    // The cards of this visit (an empty list before the first one); null once the step has been
    // left.
    qt_vector<QSettingsGraph>* get_settings_cards() const { return settings_; }
    QAbstractListModel* get_settings() const { return settings_; }
    qgraph_legend* get_legend() { return &legend_; }
    qbutton* get_curve_viewer_button() { return &curve_viewer_button_; }
    qbutton* get_export_to_pdf_button() { return &export_to_pdf_button_; }
    qbutton* get_phase_adjust_button() { return &phase_adjust_button_; }
    // Charts ready since the cards were made.
    int get_ready_charts() const { return ready_charts_; }
    // The plots still wait for a chart.
    bool has_pending_plot() const { return static_cast<bool>(first_plot_); }
    bool upload_prompt_shown() const { return upload_prompt_shown_; }

public slots:
    void show_help() override;

signals:
    void settings_changed();

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

private:
    bool phase_adjust_available();
    // False when the document could not be shown.
    bool build();
    void on_chart_valid(bool valid);
    void show_upload_prompt();
    // The cards go; their charts no longer count.
    void drop_cards();

    int ready_charts_ = 0;
    qgraph_legend legend_{this};
    std::shared_ptr<void> keep_alive_;
    std::function<void()> first_plot_;
    qt_vector<QSettingsGraph>* settings_;
    qprompt* prompt_;
    qbutton curve_viewer_button_;
    qbutton export_to_pdf_button_;
    qbutton phase_adjust_button_;
    bool upload_prompt_shown_ = false;
    procedure_callbacks posted_;
};

}  // namespace qor3_qml_cpp
