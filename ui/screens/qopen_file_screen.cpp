/*
 * Reads the document at the back-end's current path, validates it on a separate thread and
 * installs it on success. Control runs from on_idle to do_work, then through a call posted to the
 * main thread into validated; a failure of either stage ends in report_unreadable. The back-end's
 * document is replaced only inside the completion callback.
 */
#include "ui/screens/qopen_file_screen.h"

#include <QPointer>

#include <optional>
#include <utility>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "pals/common/logging/local_logger.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/context.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger logger("qopen_file_screen");
}  // namespace

qopen_file_screen::qopen_file_screen(back_end_base& back_end, qrun_qor_controller&)
    : qsub_screen(back_end, RUN_QOR_STATE::OPENING_FILE, APP_STATE::LAUNCH, sub_screen_options{0, 0, 0}) {}

qopen_file_screen::~qopen_file_screen() {
    if (pending_.valid()) {
        pending_.wait();
    }
}

// Entering the step starts the reading without a further user action.
void qopen_file_screen::on_idle() { trigger_resume_or_pause(); }

void qopen_file_screen::do_work() {
    if (pending_.valid()) {
        pending_.wait();
    }
    std::optional<qor::persisted_file> read = get_back_end().get_file_manager().open(get_back_end().get_current_file_path());
    if (!read) {
        report_unreadable();
        return;
    }
    auto document = std::make_shared<qor::file>(std::move(*read));
    // The posted call may run after the screen is destroyed; the guarded pointer is then null and
    // the result is dropped.
    QPointer<qopen_file_screen> self(this);
    qor::worker_threadpool& pool = tp();
    // The shared pointer keeps the document alive across the task and the posted call, whichever
    // ends last.
    pending_ = std::async(std::launch::async, [self, document, &pool] {
        const bool valid = document->validate(pool, logger);
        context::main_thread->run([self, document, valid] {
            if (self) {
                self->validated(document, valid);
            }
        });
    });
}

void qopen_file_screen::validated(std::shared_ptr<qor::file> document, bool valid) {
    if (!valid) {
        report_unreadable();
        return;
    }
    // A cancel that waited for the reading leaves the back-end's document as it was.
    event_completed([this, document] {
        reset_file();
        get_file() = std::move(*document);
    });
}

void qopen_file_screen::report_unreadable() {
    const QString message =
        tr("Unable to open the file. The file location is not found or the file is corrupt.\n\n%1")
            .arg(get_back_end().get_current_qfile_path());
    // After a Cancel that waited for the reading, the completion is what ends the step cancelled.
    get_back_end().get_prompt()->display_async_ok_prompt(tr("File Corrupted"), message, [this] {
        // The state is read when the prompt is answered, not when it opens, and the step stays
        // unfinished until then.
        if (get_state() == screen_state::cancel_after_completion) {
            event_completed();
        } else {
            event_canceled();
        }
    });
}

// The reading cannot stop; the step ends cancelled once it has finished.
bool qopen_file_screen::do_request_cancel() { return false; }

void qopen_file_screen::on_exit() {}

}  // namespace qor3_qml_cpp
