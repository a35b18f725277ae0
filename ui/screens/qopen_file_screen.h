#pragma once
// The step that reads and validates the document at the back-end's current path. Reading goes
// through the file manager on the GUI thread; validating, which recalculates the document, on a
// thread of its own. A valid document becomes the back-end's and the wizard goes on from its
// stage; one that cannot be read or does not validate is reported, and the wizard goes back to
// the launch screen with the back-end's document untouched.

#include <future>
#include <memory>

#include "ui/screens/qsub_screen.h"

namespace qor {
struct file;
}

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;

class qopen_file_screen : public qsub_screen {
    Q_OBJECT
public:
    qopen_file_screen(back_end_base& back_end, qrun_qor_controller& controller);
    // Waits for a validation still running.
    ~qopen_file_screen() override;

protected:
    void on_idle() override;
    void do_work() override;
    bool do_request_cancel() override;
    void on_exit() override;

private:
    void validated(std::shared_ptr<qor::file> document, bool valid);
    void report_unreadable();

    std::future<void> pending_;
};

}  // namespace qor3_qml_cpp
