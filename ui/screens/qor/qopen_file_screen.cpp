#include "ui/screens/qor/qopen_file_screen.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "file_management/file_manager.h"
#include "logging/local_logger.h"
#include "logging/outside_text.h"
#include "ui/qml_types/qt_device_information.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_OPEN_FILE("qopen_file_screen");

// The lowest stage, the first one of several equal; the list must not be empty.
qor::file_progress lowest_stage(const qor::persisted_file::progress_map& progress) {
    auto lowest = std::min_element(progress.begin(), progress.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    return lowest->second;
}

}  // namespace

qopen_file_screen::qopen_file_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::OPENING_FILE, APP_STATE::LAUNCH, sub_screen_options{0, 0, 0}),
      device_(controller.get_device()),
      prompt_(controller.get_prompt()) {}

qopen_file_screen::~qopen_file_screen() {
    // The opening task makes its callbacks from the generation it reads: it has to be over before
    // the generation moves on, which drops whatever it already posted.
    if (pending_.valid()) pending_.wait();
    callbacks_.renew();
}

// Entering the step starts the opening.
void qopen_file_screen::on_idle() { trigger_resume_or_pause(); }

void qopen_file_screen::do_work() {
    // One opening at a time over the working copy.
    if (pending_.valid()) pending_.wait();
    // Taken now: the task must not read the back-end's path while the GUI thread may set it.
    const std::string path = get_back_end().get_current_file_path();
    qor::worker_threadpool& pool = tp();
    auto done = std::make_shared<std::promise<void>>();
    pending_ = done->get_future();
    (void)pool.emplace([this, path, &pool, done] {
        open(path, pool);
        done->set_value();
    });
}

void qopen_file_screen::open(const std::string& path, qor::worker_threadpool& pool) {
    const auto started = std::chrono::steady_clock::now();
    const QString shown_path = QString::fromStdString(path);
    auto unreadable = callbacks_.shim([this, shown_path] { report_unreadable(shown_path); });
    try {
        std::optional<qor::persisted_file> read = get_back_end().get_file_manager().open(path);
        if (!read) {
            QOR_LOG_ERROR(LOG_OPEN_FILE, "Unable to read \"{}\"", qor::mini_pals::logging::outside_text(path));
            unreadable();
            return;
        }
        working_ = qor::file(std::move(*read));

        auto show_device = callbacks_.shim([this](const qor::device_information& identity) {
            device_->identity = identity;
            emit device_->changed();
        });
        show_device(working_.info);

        if (!working_.validate(pool, LOG_OPEN_FILE)) {
            QOR_LOG_ERROR(LOG_OPEN_FILE, "\"{}\" does not validate", qor::mini_pals::logging::outside_text(path));
            unreadable();
            return;
        }

        const auto shown = std::chrono::steady_clock::now() - started;
        if (shown < minimum_display) std::this_thread::sleep_for(minimum_display - shown);

        if (!working_.profile_progress.empty() &&
            lowest_stage(working_.profile_progress) > qor::file_progress::measuring) {
            callbacks_.shim([this] { on_opened(); })();
        } else {
            callbacks_.shim([this] { report_incomplete(); })();
        }
    } catch (const std::exception& e) {
        // A damaged document can make the reading or the recalculation throw: it is as corrupt
        // as one that does not read, and the step must not stay busy.
        QOR_LOG_ERROR(LOG_OPEN_FILE, "Opening \"{}\" failed: {}", qor::mini_pals::logging::outside_text(path),
                      qor::mini_pals::logging::outside_text(e.what()));
        unreadable();
    } catch (...) {
        QOR_LOG_ERROR(LOG_OPEN_FILE, "Opening \"{}\" failed", qor::mini_pals::logging::outside_text(path));
        unreadable();
    }
}

void qopen_file_screen::on_opened() {
    pending_.wait();
    // After a Cancel the back-end's document stays as it was.
    event_completed([this] {
        reset_file();
        get_file() = std::move(working_);
    });
}

void qopen_file_screen::report_unreadable(const QString& path) {
    const QString message =
        tr("Unable to open the file. The file location is not found or the file is corrupt.\n\n%1").arg(path);
    prompt_->display_async_ok_prompt(tr("File Corrupted"), message, [this] {
        // After a Cancel the step waits for its completion; either way it ends cancelled and the
        // cancel countdown leads to the launch screen.
        if (get_state() == screen_state::cancel_after_completion) {
            (void)event_completed();
        } else {
            event_canceled();
        }
    });
}

void qopen_file_screen::report_incomplete() {
    prompt_->display_async_ok_prompt(
        tr("Incomplete Measurements Detected"),
        tr("The file you have opened has an incomplete measurement.\n\nClick OK to connect to a device and resume "
           "measurements."),
        [this] { on_opened(); });
}

// The opening cannot stop: Cancel waits for it and then leaves the back-end's document alone.
bool qopen_file_screen::do_request_cancel() { return false; }

// The working copy keeps the last opened document until the next opening replaces it. Only a
// forced switch (the application closing) leaves while the task runs: what it still posts is
// dropped, so that it neither replaces the document nor moves the application.
void qopen_file_screen::on_exit() {
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        callbacks_.renew();
    }
}

void qopen_file_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Open File Help"),
        tr("Open File allows you to open an QOR measurement and correction that was previously saved."));
}

}  // namespace qor3_qml_cpp
