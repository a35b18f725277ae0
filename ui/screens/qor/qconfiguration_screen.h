#pragma once
// The step where a document's measurement configuration is edited before measuring: the cards are
// built over an editable copy of the document's measurement context, and the copy is written back
// into the document on the worker pool on Continue, or before the wizard leaves the step after an
// edit.

#include <QAbstractListModel>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "calc/measurement_context.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;

class qconfiguration_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* settings READ get_settings NOTIFY settings_changed)
public:
    qconfiguration_screen(back_end_base& back_end, qrun_qor_controller& controller);
    ~qconfiguration_screen() override;

    // The cards of this visit; null once the step has been left.
    qt_vector<qsettings_room_3d>* get_settings_cards() const { return settings_; }
    QAbstractListModel* get_settings() const { return settings_; }
    // The copy the rows edit (null before the first visit, or for a document without a context).
    qor::measurement_context* get_edited_context() const { return edited_.get(); }

    // Leaving after an edit commits first and switches when the commit is done.
    bool request_commit(std::function<void()> continuation) override;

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
    void build();
    void commit();
    void on_room_ready();
    void on_committed();
    void on_commit_failed(const QString& reason);
    // The cards go, and so do the rows that refer into the binder state.
    void drop_cards();
    int card_count() const;

    int room_count_ = 0;
    bool bound_ = false;
    qt_vector<qsettings_room_3d>* settings_;
    qprompt* prompt_;
    std::function<void()> refresh_;
    std::shared_ptr<void> binder_state_;
    std::unique_ptr<qor::measurement_context> edited_;
    bool committed_ = false;
    std::function<void()> continuation_;
    std::future<void> commit_result_;
};

}  // namespace qor3_qml_cpp
