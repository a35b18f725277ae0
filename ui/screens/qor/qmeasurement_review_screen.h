#pragma once
// The step after measuring: the curves just measured, one card per listening position, where
// the user ticks single measurements and sends them back to be taken again. "Remeasure" drops
// the ticked curves from the document on the worker pool and moves the wizard on, which then
// measures exactly those; leaving the step any other way commits nothing.

#include <QAbstractListModel>

#include <functional>
#include <future>
#include <memory>

#include "file_management/file.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;

class qmeasurement_review_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qbutton* remeasure_button READ get_remeasure_button NOTIFY settings_changed)
    Q_PROPERTY(qor3_qml_cpp::qgraph_legend* legend READ get_legend CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ get_settings NOTIFY settings_changed)
public:
    qmeasurement_review_screen(back_end_base& back_end, qrun_qor_controller& controller);
    ~qmeasurement_review_screen() override;

    // The cards of this visit; null once the step has been left.
    qt_vector<QSettingsGraph>* get_settings_cards() const { return settings_; }
    QAbstractListModel* get_settings() const { return settings_; }
    qbutton* get_remeasure_button() const { return remeasure_button_.get(); }
    qgraph_legend* get_legend() { return &legend_; }
    // The flags the check boxes write.
    const qor::file::remeasure_choice& get_choices() const { return choices_; }

public slots:
    void show_help() override;

signals:
    void settings_changed();

protected:
    void do_work() override;
    bool do_request_cancel() override;
    void on_idle() override;
    void on_exit() override;

private:
    void build();
    void commit();
    void on_chart_ready(bool valid);
    void on_remeasure();
    void on_committed();
    void on_commit_failed(const QString& reason);
    int card_count() const;
    // The cards and the button go; the views let go of them in their own time.
    void drop_cards();
    // Rows and button stop taking ticks while the document's curves are replaced.
    void set_rows_enabled(bool enabled);

    bool built_ = false;
    bool remeasure_requested_ = false;
    std::shared_ptr<qbutton> remeasure_button_;
    qgraph_legend legend_;
    qt_vector<QSettingsGraph>* settings_;
    std::function<void()> pending_refresh_;
    int ready_count_ = 0;
    qor::file::remeasure_choice choices_;
    qprompt* prompt_;
    std::future<void> pending_result_;
};

}  // namespace qor3_qml_cpp
