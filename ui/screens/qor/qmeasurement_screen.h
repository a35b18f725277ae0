#pragma once
// The room measurement of the document's current profile, position by position: the user places
// the microphone, the device plays a sweep through each speaker in turn, and every response is
// charted for the position being measured while the room drawing shows the speaker playing.
// The procedure's error codes become texts and prompts; the curves reach the document when the
// run completes, or as far as they go when the user leaves the step early.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "file_management/audio_measurements_metadata.h"
#include "foundation/dictionary.h"
#include "foundation/measurement_info.h"
#include "procedures/measurement/full_measurement_proc.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qt_3d_room.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
struct result_gate;
class qrun_qor_controller;

class qmeasurement_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(bool has_error READ get_has_error NOTIFY has_error_changed)
    Q_PROPERTY(QString current_message READ get_current_message NOTIFY current_message_changed)
    Q_PROPERTY(QString status_message READ get_status_message NOTIFY status_message_changed)
    Q_PROPERTY(qor3_qml_cpp::qt_3d_room* room_3d READ get_room_3d CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qgraph* graph READ get_graph CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)

public:
    using err_t = qor::full_measurement_proc::err_t;
    using error_argument = qor::full_measurement_proc::error_argument;
    using position_curves = qor::dictionary<qor::measurement_position const*, qor::CCurve>;
    using speaker_curves = qor::dictionary<qor::speaker const*, position_curves>;
    using speaker_delays = qor::dictionary<qor::speaker const*, double>;

    qmeasurement_screen(back_end_base& back_end, qrun_qor_controller& controller);
    // Cancels a run still going and waits for it.
    ~qmeasurement_screen() override;

    // Continue: while a profile still waits for measuring, the step the document's progress
    // calls for; otherwise the review with the current profile.
    static void continue_after_measuring(back_end_base& back_end);

    // Where the microphone's front face points, as the instruction names it.
    static QString region_text(qor::region_of_room region);
    // The top of the chart for a position whose plotted levels average `mean_db`: 15 dB above it,
    // to the nearest 10 dB (halves away from zero).
    static double chart_top(double mean_db);

    bool get_has_error() const { return has_error_; }
    QString get_current_message() const { return current_message_; }
    QString get_status_message() const { return status_message_; }
    qt_3d_room* get_room_3d() { return &room_3d_; }
    qgraph* get_graph() const { return graph_.get(); }
    qgraph_legend* get_legend() { return &legend_; }

    // What the tests and the walk read back: the chart top last asked for (0 before any) and
    // the run's curves as the screen holds them.
    double get_requested_chart_top() const { return requested_top_; }
    const speaker_curves& get_measurements() const { return measurements_; }

    // Leaving the step: a run still going is canceled and what it measured is kept as a partial
    // result; the switch then waits for the run to report canceled.
    bool request_commit(std::function<void()> continuation) override;

public slots:
    void show_help() override;

signals:
    void current_message_changed();
    void has_error_changed();
    void status_message_changed();

protected:
    void do_work() override;
    bool do_request_cancel() override;
    void do_pause() override;
    void on_idle() override;
    void on_exit() override;

private:
    void set_status_message(QString const& text);
    void set_current_message(QString const& text, bool error);
    // True when the position changed.
    bool update_room(qor::measurement_position const* position, qor::region_of_room region,
                     qor::speaker const* speaker);
    bool is_measured(qor::speaker const* speaker) const;
    // The run cannot start (its profile is not in the configuration): it ends cancelled.
    void fail_start(QString const& reason);
    qor::full_measurement_proc::callbacks make_callbacks();
    void release_procedure();

    void cb_prompt_position(qor::measurement_info info, qor::region_of_room region);
    void cb_error(err_t code, error_argument argument);
    void cb_paused();
    void cb_canceled();
    void cb_done();
    void cb_frequency_range(qor::frequency_range_t range);
    void cb_delay(qor::measurement_info info, double delay_ms);
    void cb_result(qor::measurement_info info, qor::CCurve const& curve, double sensitivity_db);
    // The prompt of codes 2 to 5: Retry answers false, Continue true, Abort ends the run.
    void show_decision_prompt(QString const& message, bool* accept, bool retry, bool go_on, bool abort);

    qor::speaker_profile const* profile_ = nullptr;
    qor::audio_measurements_metadata metadata_;
    speaker_curves measurements_;
    speaker_delays delays_;
    std::shared_ptr<qor::full_measurement_proc> procedure_;
    qt_3d_room room_3d_;
    std::vector<qor::Speaker_ID> room_speakers_;
    std::vector<qor::speaker const*> speakers_;
    QString current_message_;
    QString status_message_;
    qor::region_of_room region_ = qor::region_of_room::INVALID;
    bool has_error_ = false;
    qor::measurement_position const* current_position_ = nullptr;
    qor::measurement_position const* plotted_position_ = nullptr;
    qor::speaker const* current_speaker_ = nullptr;
    std::shared_ptr<qgraph> graph_;
    qgraph_legend legend_;
    double sensitivity_sum_ = 0.0;
    std::uint64_t sensitivity_count_ = 0;
    std::function<void()> pending_continuation_;
    qprompt* prompt_;
    // Each run's callbacks carry its number: a callback of a run already released finds a
    // different number and is dropped, so it cannot touch the run that replaced it.
    std::uint64_t run_ = 0;
    // Lets the run's thread stop waiting for a result the GUI thread will no longer take.
    std::shared_ptr<result_gate> result_gate_;
    double requested_top_ = 0.0;
};

}  // namespace qor3_qml_cpp
