#pragma once
// The step that brings every profile of the open document up to date: levels, targets and the
// optimiser run on the worker pool over a copy of the document, which replaces the document only
// once the whole calculation has succeeded; then the wizard moves on by itself. The calculation
// cannot be interrupted: Cancel waits for it, and steps back afterwards.

#include <QString>

#include <future>

#include "file_management/file.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qsub_screen.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;

class qcalculate_screen : public qsub_screen {
    Q_OBJECT
public:
    qcalculate_screen(back_end_base& back_end, qrun_qor_controller& controller);
    // A calculation still running works on this screen's copy.
    ~qcalculate_screen() override;

    // The copy of the running calculation; an empty document while none is pending.
    const qor::file& get_working_copy() const { return working_; }
    bool has_pending_result() const { return pending_.valid(); }

public slots:
    void show_help() override;

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

private:
    void on_calculated();
    void on_calculation_failed(const QString& reason);

    qor::file working_;
    qprompt* prompt_;
    std::future<void> pending_;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
