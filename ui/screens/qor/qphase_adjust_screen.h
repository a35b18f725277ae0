#pragma once
// The step that aligns the phase of the subwoofers with the front speakers: the core's phase
// calibrator plays the fronts and each subwoofer together at a series of phase settings through
// the measurement microphone, every measured sum is charted, errors and pauses show in a status
// line, and the phase filters it finds replace the document's.

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

#include "dsp/curve.h"
#include "procedures/measurement/auto_phase_calibrator_proc.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qgraph_legend.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;
struct result_gate;

class qphase_adjust_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qgraph* graph READ get_graph CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)
    Q_PROPERTY(bool has_error READ get_has_error NOTIFY status_message_changed)
    Q_PROPERTY(QString status_message READ get_status_message NOTIFY status_message_changed)
public:
    using err_t = qor::auto_phase_calibrator_proc::err_t;
    using result_t = qor::auto_phase_calibrator_proc::result_t;

    qphase_adjust_screen(back_end_base& back_end, qrun_qor_controller& controller);
    // Cancels a run still going and waits for it.
    ~qphase_adjust_screen() override;

    // The name a measured curve is charted under: the phase, then the rating with two decimals.
    static QString curve_name(double phase, double weighted);
    // The top of the chart's 50 dB window for a curve rated `weighted` dB.
    static double chart_top(double weighted);
    // The colour of a speaker's n-th curve (from 0). The names, led by the phase, would share the
    // palette's colours between phases a multiple of its length apart (0° and 165°): the curves
    // are told apart by their order instead, each in a colour of its own.
    static QColor trial_color(int n);

    qgraph* get_graph() const { return graph_.get(); }
    qgraph_legend* get_legend() { return &legend_; }
    bool get_has_error() const { return has_error_; }
    QString get_status_message() const { return status_message_; }
    // The chart top last asked for (0 before any), for the tests.
    double get_requested_chart_top() const { return requested_top_; }

    // Leaving the step: a run still going is cancelled first and the move waits for its end.
    bool request_commit(std::function<void()> continuation) override;

    // The calibrator's callbacks, on the GUI thread.
    void prompt_start();
    void first_curve(qor::speaker const* speaker, qor::CCurve const& curve, double weighted, double phase);
    void next_curve(qor::speaker const* speaker, qor::CCurve const& curve, double weighted, double phase);
    void error(err_t err);
    void paused();
    void ended();
    void complete(result_t result);

public slots:
    void show_help() override;

signals:
    void status_message_changed();

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void do_pause() override;
    void on_exit() override;

private:
    void set_status(QString text, bool error);
    void plot(qor::CCurve const& curve, double weighted, double phase);
    void release_procedure();
    void show_upload_needed(QString const& message);

    std::shared_ptr<qor::auto_phase_calibrator_proc> procedure_;
    std::shared_ptr<qgraph> graph_;
    qgraph_legend legend_;
    qprompt* prompt_;
    QString status_message_;
    bool has_error_ = false;
    bool finished_ = false;
    // The curves on the chart of the speaker measured now.
    int trials_ = 0;
    std::function<void()> continuation_;
    double requested_top_ = 0.0;
    procedure_callbacks callbacks_;
    // Lets the run's thread stop waiting for a curve the GUI thread will no longer take.
    std::shared_ptr<result_gate> curve_gate_;
};

}  // namespace qor3_qml_cpp
