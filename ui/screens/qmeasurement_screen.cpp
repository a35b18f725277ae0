/*
 * Implements the wizard's measurement step and picks where to go afterwards from the document's
 * progress.
 */
#include "ui/screens/qmeasurement_screen.h"

#include "file_management/file.h"
#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

// The continue action captures the back-end by reference, so the back-end must outlive this
// screen.
qmeasurement_screen::qmeasurement_screen(back_end_base& back_end, qrun_qor_controller&)
    : qsub_screen(back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE::MEASUREMENT, APP_STATE_WRAPPER::APP_STATE::LAUNCH,
                  action([&back_end] { continue_after_measuring(back_end); }), sub_screen_options{1, 5, 2}) {}

void qmeasurement_screen::continue_after_measuring(back_end_base& back_end) {
    const qor::file& document = back_end.get_file();
    // The empty test comes first, so get_min_progress is not called for a document without
    // profiles. A minimum equal to customizing_mappings already goes to REVIEW.
    if (document.profile_progress.empty() ||
        document.get_min_progress() < qor::file_progress::customizing_mappings) {
        back_end.set_current_ui_state_by_file();
    } else {
        back_end.set_current_run_qor_state(RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE::REVIEW, document.current_profile);
    }
}

// Until the step's own work exists, it completes at once.
void qmeasurement_screen::on_idle() {}

void qmeasurement_screen::do_work() { event_completed(); }

bool qmeasurement_screen::do_request_cancel() { return true; }

void qmeasurement_screen::on_exit() {}

}  // namespace qor3_qml_cpp
