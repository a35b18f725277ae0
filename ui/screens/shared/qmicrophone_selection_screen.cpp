/*
 * Lists microphones and opens the chosen one, running both jobs on a worker pool and handling
 * their results on the main thread. The base class calls do_work, which lists first and, once a
 * listing has been reported, opens the selected microphone on later calls. Between the two the
 * step is paused, and the user's choices resume it through trigger_resume_or_pause. Jobs work on
 * copies of the members and post their results back with the visit number they started under, so a
 * report from a visit that has ended is dropped. A cancel during a job takes effect when that job
 * reports.
 */
#include "ui/screens/shared/qmicrophone_selection_screen.h"

#include <QDebug>
#include <QPointer>

#include <chrono>
#include <exception>
#include <utility>

#include "pals/common/audio/microphone_handle.h"
#include "logging/local_logger.h"
#include "procedures/measurement/microphone_enumerator.h"
#include "ui/shell/back_end_base.h"
#include "ui/qml_types/context.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/qrun_quick_measure_controller.h"

namespace qor3_qml_cpp {

namespace {
using QUICK_MEASURE_STATE = QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger logger("qmicrophone_selection_screen");

// The model code of the microphones whose correction comes from a calibration file.
constexpr std::int32_t model_needing_calibration = 0;

constexpr sub_screen_options options{0, 0, 0};
}  // namespace

qmicrophone_selection_screen::qmicrophone_selection_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::MICROPHONE_SELECTION, options),
      prompt_(controller.get_prompt()),
      submit_button_(this, tr("Download")),
      submit_file_button_(this, tr("Browse for a calibration file")) {}

// Both constructors differ only in the controller that supplies the prompt and in the steps handed
// to the base.
qmicrophone_selection_screen::qmicrophone_selection_screen(back_end_base& back_end,
                                                           qrun_quick_measure_controller& controller)
    : qsub_screen(back_end, QUICK_MEASURE_STATE::MICROPHONE_SELECTION, QUICK_MEASURE_STATE::DISCOVERY,
                  QUICK_MEASURE_STATE::QUICK_MEASURE, options),
      prompt_(controller.get_prompt()),
      submit_button_(this, tr("Download")),
      submit_file_button_(this, tr("Browse for a calibration file")) {}

// After this wait no job of this screen is left on the pool. Reports already posted find their
// QPointer null and do nothing.
qmicrophone_selection_screen::~qmicrophone_selection_screen() { wait_for_pending(); }

void qmicrophone_selection_screen::wait_for_pending() {
    // A default-constructed future is not valid, and waiting on it is undefined. wait() rather
    // than get() leaves the future valid, so this can be called repeatedly, and an exception
    // stored in it is not rethrown here.
    if (pending_.valid()) {
        pending_.wait();
    }
}

bool qmicrophone_selection_screen::work_running() const {
    // The zero timeout makes this a poll that never blocks. It turns false when the job itself has
    // ended, which can be before its posted report has been handled.
    return pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// Resumes from idle without a user action, which is how the listing gets started.
void qmicrophone_selection_screen::on_idle() { trigger_resume_or_pause(); }

void qmicrophone_selection_screen::do_work() {
    // One job at a time: pending_ is about to be overwritten, and the enumerator must not be used
    // by two jobs at once.
    wait_for_pending();
    // The flag is cleared on exit, so the first run of a visit lists and the later ones open.
    if (!enumerated_) {
        start_enumeration();
    } else {
        start_opening();
    }
}

void qmicrophone_selection_screen::start_enumeration() {
    QPointer<qmicrophone_selection_screen> self(this);
    const std::uint64_t visit = visit_;
    // The factory and the connection are fetched here, before the job starts, so that the worker
    // never reaches into the screen or the back-end.
    auto make = get_back_end().procedures().microphone_enumerator;
    auto holder = get_connection();
    // A failed listing leaves the list as it was.
    auto list = enumeration_;
    pending_ = tp().emplace([self, visit, make = std::move(make), holder = std::move(holder),
                             list = std::move(list)]() mutable {
        std::shared_ptr<qor::microphone_enumerator> enumerator;
        try {
            enumerator = make(holder);
            list = enumerator->enumerate();
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(logger, "microphone enumeration failed: {}", e.what());
            // The QPointer is tested inside the posted call, on the main thread, and not on the
            // worker, where the screen could vanish between test and use.
            context::main_thread->run([self] {
                if (self) {
                    self->show_enumeration_error();
                }
            });
        }
        // Posted after a failure too, so the step still leaves its working state. The enumerator
        // is then null if the factory threw, or usable if only the listing did. The job must not
        // wait for this call to run, since the handler waits for the job.
        context::main_thread->run([self, visit, enumerator = std::move(enumerator), list = std::move(list)]() mutable {
            if (self) {
                self->enumeration_finished(visit, std::move(enumerator), std::move(list));
            }
        });
    });
}

void qmicrophone_selection_screen::enumeration_finished(std::uint64_t visit,
                                                        std::shared_ptr<qor::microphone_enumerator> enumerator,
                                                        std::vector<qor::microphone_info> list) {
    // The report is posted from inside the job, so the job may still be returning. Waiting here
    // makes work_running() false before the user can act on the list.
    wait_for_pending();
    if (visit != visit_) {
        return;
    }
    enumerator_ = std::move(enumerator);
    enumeration_ = std::move(list);
    show_rows();
    // Set after a failed listing as well. That lets the user refresh, which is refused until this
    // flag is true.
    enumerated_ = true;
    populate_serial_numbers_list();
    emit microphones_changed();
    if (!ended_by_cancel()) {
        event_paused();
    }
}

void qmicrophone_selection_screen::start_opening() {
    QPointer<qmicrophone_selection_screen> self(this);
    const std::uint64_t visit = visit_;
    // Everything the job needs is copied into it, so a selection changed or cleared meanwhile does
    // not affect an opening under way.
    pending_ = tp().emplace([self, visit, enumerator = enumerator_, list = enumeration_, index = selected_index_,
                             calibrated = needs_calibration_file_, path = calibration_path_,
                             name = calibration_name_]() mutable {
        try {
            if (!enumerator) {
                throw std::runtime_error("no microphone enumerator");
            }
            // -1 and anything past the list are out of range alike.
            const qor::microphone_info& info = list.at(static_cast<std::size_t>(index));
            const auto i = static_cast<std::size_t>(index);
            std::shared_ptr<qor::microphone_handle> microphone =
                calibrated ? enumerator->make_handle(i, info.vendor_id, info.product_id, std::move(path), std::move(name))
                           : enumerator->make_handle(i, info.vendor_id, info.product_id);
            context::main_thread->run([self, visit, microphone = std::move(microphone)]() mutable {
                if (self) {
                    self->opening_finished(visit, std::move(microphone));
                }
            });
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(logger, "opening the microphone failed: {}", e.what());
            context::main_thread->run([self, visit] {
                if (self) {
                    self->opening_failed(visit);
                }
            });
        }
    });
}

void qmicrophone_selection_screen::opening_finished(std::uint64_t visit,
                                                    std::shared_ptr<qor::microphone_handle> microphone) {
    wait_for_pending();
    // The visit is compared first, because ended_by_cancel() acts on the current state: a stale
    // report must not end the cancel of a later visit. On either exit the opened microphone is not
    // handed over.
    if (visit != visit_ || ended_by_cancel()) {
        return;
    }
    // Handed over before completion is signalled, so that whatever follows the step can already
    // find it.
    set_microphone(std::move(microphone));
    event_completed();
}

// The enumerator, the list and the selection are kept, so the next resume tries to open again
// without a new listing.
void qmicrophone_selection_screen::opening_failed(std::uint64_t visit) {
    if (visit != visit_) {
        return;
    }
    show_opening_error();
    if (!ended_by_cancel()) {
        event_paused();
    }
}

// Not a plain query: when a cancel is pending it also fires event_canceled, so a caller must not
// signal another outcome after true.
bool qmicrophone_selection_screen::ended_by_cancel() {
    if (get_state() != screen_state::cancelling) {
        return false;
    }
    event_canceled();
    return true;
}

// Does not clear first. The rows must already be empty, as on_exit and the refresh leave them, so
// that row numbers match the indexes of enumeration_.
void qmicrophone_selection_screen::show_rows() {
    if (!enumeration_.empty()) {
        microphones_.insert(0, enumeration_.begin(), enumeration_.end());
    }
}

void qmicrophone_selection_screen::populate_serial_numbers_list() {
    serial_numbers_.clear();
    for (const QString& serial : get_back_end().get_file_controller().get_serial_numbers()) {
        serial_numbers_.emplace_back(serial);
    }
    emit serial_numbers_changed();
}

void qmicrophone_selection_screen::show_enumeration_error() {
    prompt_->display_async_ok_prompt(
        tr("Microphone Error"),
        tr("Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have "
           "previously denied QOR Talvane access to audio capture devices or if the current user does not have "
           "sufficient access rights to give this permission. Contact your system administrator for assistance."));
}

void qmicrophone_selection_screen::show_opening_error() {
    prompt_->display_async_ok_prompt(
        tr("Microphone Error"),
        tr("Microphone Selection was unable to configure your selected microphone. It is possible the microphone is "
           "in use by another applicaiton or it has been disconnected. Press 'refresh devices' and try again."));
}

// ---- the user's choices ------------------------------------------------------------------------

void qmicrophone_selection_screen::on_refresh_microphone_list() {
    qDebug() << "on_refresh_microphone_list";
    // Before the visit's own listing has finished, and while an opening uses the enumerator,
    // there is nothing to refresh from.
    if (!enumerated_ || work_running()) {
        return;
    }
    // The old index refers to the old list and could name another microphone in the new one.
    selected_index_ = -1;
    microphones_.clear();
    try {
        if (!enumerator_) {
            enumerator_ = get_back_end().procedures().microphone_enumerator(get_connection());
        }
        // Runs on the calling thread, not the pool. If it throws, the assignment does not happen,
        // and the previous list is shown again below.
        enumeration_ = enumerator_->enumerate();
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(logger, "microphone enumeration failed: {}", e.what());
        show_enumeration_error();
    }
    show_rows();
    needs_calibration_file_ = false;
    // Also the notify signal of selected_index, so it is emitted even when the flag itself has not
    // changed.
    emit needs_calibration_file_changed();
    emit microphones_changed();
}

void qmicrophone_selection_screen::on_microphone_selected(int index) {
    qDebug() << "on_microphone_selected:" << index;
    // With three microphones, 0 to 2 are accepted, while -1 and 3 leave the current selection
    // untouched.
    if (index < 0 || static_cast<std::size_t>(index) >= enumeration_.size()) {
        return;
    }
    selected_index_ = index;
    needs_calibration_file_ = enumeration_[static_cast<std::size_t>(index)].model == model_needing_calibration;
    emit needs_calibration_file_changed();
    // With no file needed the opening starts now. Otherwise it waits until a serial number or a
    // file supplies the path and name.
    if (!needs_calibration_file_) {
        trigger_resume_or_pause();
    }
}

void qmicrophone_selection_screen::on_serial_number_selected(QString serial_number) {
    qDebug() << "on_serial_number_selected" << serial_number;
    const file_controller& files = get_back_end().get_file_controller();
    // Path and name must both be set before the trigger, since the opening job copies them when it
    // starts.
    calibration_path_ = files.get_calibration_path(serial_number).toStdString();
    calibration_name_ = files.get_calibration_file_name(serial_number).toStdString();
    trigger_resume_or_pause();
}

void qmicrophone_selection_screen::go_to_open_calibration_file(QUrl file_path) {
    qDebug() << "path" << file_path;
    calibration_path_ = file_path.toLocalFile().toStdString();
    calibration_name_ = file_path.fileName().toStdString();
    trigger_resume_or_pause();
}

void qmicrophone_selection_screen::on_submit_serial_number(QString serial_number) {
    qDebug() << "on_submit_serial_number" << serial_number;
    // Disabled until the download succeeds or fails, which prevents a second request from this
    // button. Both end handlers restore it.
    submit_button_.set_enabled(false);
    QPointer<qmicrophone_selection_screen> self(this);
    get_back_end().get_download_controller().download_calibration_file(
        serial_number,
        [self](QString path) {
            qDebug() << "on_calibration_download_finished:" << path;
            if (!self) {
                return;
            }
            self->submit_button_.set_loading(false);
            self->submit_button_.set_enabled(true);
            // A finished download only refreshes the stored numbers. The user still has to pick
            // one before a microphone is opened.
            self->populate_serial_numbers_list();
        },
        [self](qint64, qint64) {
            if (self) {
                // The byte counts are ignored; a progress report merely switches the loading
                // display on.
                self->submit_button_.set_loading(true);
            }
        },
        [self] {
            if (!self) {
                return;
            }
            self->submit_button_.set_loading(false);
            self->submit_button_.set_enabled(true);
            self->prompt_->display_async_ok_prompt(tr("Calibration file not found"),
                                                   tr("Error: Unable to download calibration file"));
        });
}

void qmicrophone_selection_screen::on_delete_serial_number(QString serial_number) {
    qDebug() << "on_delete_serial_number" << serial_number;
    get_back_end().get_file_controller().remove_serial_number(serial_number);
    populate_serial_numbers_list();
}

// The view has no Cancel; a cancel that comes all the same ends the step once the work running
// has reported, or at once when nothing runs.
bool qmicrophone_selection_screen::do_request_cancel() {
    // While a job runs nothing is done here, as its report will find the cancelling state and end
    // the step. Otherwise the end is posted, to run after this request has returned. The state is
    // checked again then, because a report already queued may have ended the cancel first.
    if (!work_running()) {
        QPointer<qmicrophone_selection_screen> self(this);
        context::main_thread->run([self] {
            if (self && self->get_state() == screen_state::cancelling) {
                self->event_canceled();
            }
        });
    }
    return true;
}

void qmicrophone_selection_screen::on_exit() {
    // Makes reports still on their way stale: a job started in visit 3 finds 4 here and is
    // ignored. The exit itself does not wait for the job; the next do_work does.
    ++visit_;
    microphones_.clear();
    enumeration_.clear();
    enumerator_.reset();
    // Forces a new listing on the next visit. The calibration path and name are kept, but are not
    // used unless a microphone that needs them is selected.
    enumerated_ = false;
    needs_calibration_file_ = false;
    selected_index_ = -1;
}

void qmicrophone_selection_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Microphone Selection Help"),
        tr("Microphone Selection tells the QOR software which style of microphone you are using. This step is "
           "important because QOR takes the performance of individual microphones into consideration when "
           "calculating correction curves.\n\nSome microphones feature a 6-digit serial number that allows the QOR "
           "software to download very precise response curves for that specific microphone. If you have one of "
           "these microphones, input the serial number found on both the microphone itself and the product carton, "
           "hit 'Submit', and QOR will automatically download the response curve for your microphone."));
}

}  // namespace qor3_qml_cpp
