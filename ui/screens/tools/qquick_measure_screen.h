#pragma once
// The quick (live) measurement: the device sweeps one speaker of one speaker profile again and
// again, and every response replaces the live curve on the chart, with its level. The user pins
// the live curve as a numbered snapshot (it simply stops being updated: the next response goes
// to the next curve name) and takes the latest snapshot away again.

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "dsp/curve.h"
#include "foundation/basic_property.h"
#include "procedures/measurement/quick_measurement_proc.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qgraph.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_quick_measure_controller;

class qquick_measure_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qgraph* graph READ get_graph CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::QPIStringListSelector* profile READ get_profile NOTIFY settings_changed)
    Q_PROPERTY(qor3_qml_cpp::QPIStringListSelector* speaker READ get_speaker NOTIFY settings_changed)
    Q_PROPERTY(qor3_qml_cpp::QPIBoolType* apply_processing READ get_apply_processing NOTIFY settings_changed)
    Q_PROPERTY(qor3_qml_cpp::qbutton* pin_button READ get_pin_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* clear_snapshot_button READ get_clear_snapshot_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* start_button READ get_start_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* stop_button READ get_stop_button CONSTANT)
    Q_PROPERTY(bool interaction_enabled READ get_interaction_enabled NOTIFY interaction_enabled_changed)
    Q_PROPERTY(double sensitivity READ get_sensitivity NOTIFY sensitivity_changed)
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)
public:
    using err_t = qor::quick_measurement_proc::err_t;

    qquick_measure_screen(back_end_base& back_end, qrun_quick_measure_controller& controller);
    ~qquick_measure_screen() override;

    void activate() override;
    void deactivate() override;
    bool request_commit(std::function<void()> continuation) override;

    qgraph* get_graph() const { return graph_.get(); }
    QPIStringListSelector* get_profile() { return &profile_; }
    QPIStringListSelector* get_speaker() { return &speaker_; }
    QPIBoolType* get_apply_processing() { return &apply_processing_; }
    qbutton* get_pin_button() { return &pin_button_; }
    qbutton* get_clear_snapshot_button() { return &clear_snapshot_button_; }
    qbutton* get_start_button() { return &start_button_; }
    qbutton* get_stop_button() { return &stop_button_; }
    bool get_interaction_enabled() const { return interaction_enabled_; }
    double get_sensitivity() const { return sensitivity_; }
    qgraph_legend* get_legend() { return &legend_; }

    // The name the next response is plotted under ("Curve N").
    QString live_curve_name() const;
    // The snapshots still shown, oldest first.
    std::vector<int> shown_snapshots() const { return {snapshot_stack_.begin(), snapshot_stack_.end()}; }
    // The chart's top for a measured level: 15 dB of headroom, to the nearest 10 dB.
    static double chart_top_for(double level);

    // The procedure's callbacks, on the GUI thread.
    void cb_error(err_t err);
    void cb_stopped();
    void cb_result(qor::CCurve const& curve, double level);
    void cb_prepared();
    void cb_cleaned_up();

public slots:
    void show_help() override;

signals:
    // Declared for the views' bindings; the three rows never change identity.
    void settings_changed();
    void interaction_enabled_changed();
    void sensitivity_changed();

private:
    void on_start();
    void on_stop();
    void on_pin();
    void on_clear_snapshot();
    void on_profile_changed(int index);
    void set_interaction_enabled(bool enabled);
    void set_sensitivity(double level);
    void set_rows_enabled(bool enabled);
    qor::speaker_profile const* current_profile() const;
    qor::speaker const* current_speaker() const;

    std::shared_ptr<qor::quick_measurement_proc> procedure_;
    std::shared_ptr<qgraph> graph_;
    qgraph_legend legend_;

    qor::stored_basic_property<bool> processing_value_{false};
    qor::stored_basic_property<QString> processing_label_;
    QPIBoolType apply_processing_;

    qor::stored_basic_property<int> speaker_index_{0};
    qor::stored_basic_property<QString> speaker_label_;
    std::vector<qor::speaker const*> speakers_;
    qor::stored_basic_property<std::vector<QString>> speaker_labels_;
    QPIStringListSelector speaker_;

    qor::stored_basic_property<int> profile_index_{0};
    qor::stored_basic_property<QString> profile_label_;
    std::vector<qor::speaker_profile const*> profiles_;
    qor::stored_basic_property<std::vector<QString>> profile_labels_;
    QPIStringListSelector profile_;

    std::uint32_t snapshot_count_ = 0;
    std::deque<int> snapshot_stack_;

    qbutton pin_button_;
    qbutton clear_snapshot_button_;
    qbutton start_button_;
    qbutton stop_button_;

    qprompt* prompt_;
    bool interaction_enabled_ = false;
    double sensitivity_ = 0;
    std::function<void()> commit_continuation_;
    bool commit_done_ = false;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
