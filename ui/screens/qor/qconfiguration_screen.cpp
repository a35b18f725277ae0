/*
 * Lets the user edit a copy of the document's measurement configuration as a list of room cards
 * and writes it back on a worker. do_work has two roles, told apart by bound_: the first run after
 * entry builds the cards, a later one commits. Building ends with a pause once the rooms are
 * ready; a successful commit ends with completion, or with a pause and the continuation if
 * request_commit stored one. The worker reports its outcome through the main thread.
 */
#include "ui/screens/qor/qconfiguration_screen.h"

#include <exception>
#include <utility>

#include "calc/calculator_base.h"
#include "calc/target_capabilities.h"
#include "file_management/file.h"
#include "logging/local_logger.h"
#include "ui/bindings/configuration_model.h"
#include "ui/shell/back_end_base.h"
#include "ui/qml_types/context.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

qor::mini_pals::logging::LocalLogger LOG_CONFIGURATION("qconfiguration_screen");

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

// A document whose model is not known yet has no capabilities; the configuration reads none.
const qor::target_capabilities& capabilities_of(const qor::file& document) {
    // Static, so that the returned reference stays valid after the call.
    static const qor::target_capabilities none;
    return document.capabilities != nullptr ? *document.capabilities : none;
}

}  // namespace

qconfiguration_screen::qconfiguration_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsub_screen(back_end, RUN_QOR_STATE::CONFIGURATION, sub_screen_options{0, 0, -1}),
      settings_(new qt_vector<qsettings_room_3d>(this)),
      prompt_(controller.get_prompt()) {}

// A commit still running uses this screen when it ends.
qconfiguration_screen::~qconfiguration_screen() {
    if (commit_result_.valid()) commit_result_.wait();
}

void qconfiguration_screen::on_idle() {
    // Reset before the trigger, since the build that follows counts ready rooms from zero.
    room_count_ = 0;
    committed_ = false;
    trigger_resume_or_pause();
}

void qconfiguration_screen::do_work() {
    if (!bound_) {
        build();
    } else {
        commit();
    }
}

void qconfiguration_screen::build() {
    bound_ = true;
    drop_cards();
    // The old bindings point into the old copy: they go first.
    binder_state_.reset();
    refresh_ = nullptr;
    const qor::measurement_context* current = get_file().measurement_metadata.get_measurement_context();
    // Edits go to this clone, so the document is unchanged until a commit. Without a configuration
    // it is null and the list stays empty.
    edited_ = current != nullptr ? current->clone() : nullptr;

    auto* list = new qt_vector<qsettings_room_3d>(this);
    if (edited_) {
        try {
            qor::calculations::calculator_base_args args{tp(), LOG_CONFIGURATION, capabilities_of(get_file()),
                                                         *edited_};
            auto model = bind_configuration(args, this, edited_);
            binder_state_ = std::move(model.keep_alive);
            // Kept for later: on_room_ready runs it once the last card's room has reported.
            refresh_ = std::move(model.refresh);
            list->assign(std::move(model.cards));
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(LOG_CONFIGURATION, "The configuration could not be shown: {}", e.what());
            prompt_->display_async_ok_prompt(tr("Configuration"),
                                             tr("The configuration could not be shown: %1").arg(e.what()));
        }
    }
    settings_ = list;
    for (int i = 0; i < list->count(); ++i) {
        connect(list->at(static_cast<std::size_t>(i))->get_room(), &qt_3d_room::valid_changed, this, &qconfiguration_screen::on_room_ready);
    }
    emit settings_changed();
    // No room will ever report ready: the step is released at once.
    if (list->count() == 0) {
        // A binding that gave no cards still gets its refresh; after a failed binding refresh_ is
        // null and is skipped.
        if (refresh_) refresh_();
        refresh_ = nullptr;
        event_paused();
    }
}

void qconfiguration_screen::on_room_ready() {
    ++room_count_;
    // With three cards, the first two signals only raise the count; the third refreshes and
    // pauses.
    if (bound_ && refresh_ && room_count_ == card_count()) {
        // Moved out and cleared first, so a signal raised during the refresh finds no refresh_ and
        // does not pause the step again.
        auto refresh = std::move(refresh_);
        refresh_ = nullptr;
        refresh();
        event_paused();
    }
}

int qconfiguration_screen::card_count() const { return settings_ != nullptr ? settings_->count() : 0; }

void qconfiguration_screen::commit() {
    // The document gets a copy: the cards stay on the screen's own copy, which the user may still
    // be looking at, and which is there for another try if the commit fails.
    std::unique_ptr<qor::measurement_context> copy = edited_ ? edited_->clone() : nullptr;
    qor::file& document = get_file();
    const qor::measurement_context* current = document.measurement_metadata.get_measurement_context();
    // The calculation arguments prefer the document's present configuration; the edited one stands
    // in if the document has none. If both are null, so is the copy, and the task never
    // dereferences this pointer.
    const qor::measurement_context* for_args = current != nullptr ? current : edited_.get();
    qor::worker_threadpool& pool = tp();
    // The lambda is mutable because the task moves the captured copy on into the document.
    commit_result_ = pool.emplace([this, &document, &pool, for_args, copy = std::move(copy)]() mutable {
        try {
            if (copy) {
                qor::calculations::calculator_base_args args{pool, LOG_CONFIGURATION, capabilities_of(document),
                                                             *for_args};
                document.accept_and_update_measurement_context(args, std::move(copy));
            }
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(LOG_CONFIGURATION, "The configuration could not be committed: {}", e.what());
            context::main_thread->run([this, reason = QString::fromUtf8(e.what())] { on_commit_failed(reason); });
            // Rethrown so that the failure also reaches the future, where on_commit_failed
            // collects it.
            throw;
        }
        // Reached without an edited copy as well: having nothing to write counts as committed.
        context::main_thread->run([this] { on_committed(); });
    });
}

void qconfiguration_screen::on_committed() {
    // The task posts this call before it returns, so get() also waits for its end.
    commit_result_.get();
    // Set before the continuation runs, so a request_commit made from inside it returns false
    // instead of committing again.
    committed_ = true;
    if (!continuation_) {
        event_completed();
        return;
    }
    event_paused();
    auto continuation = std::move(continuation_);
    // Cleared before the call, so that a new continuation stored during it is not wiped
    // afterwards.
    continuation_ = nullptr;
    continuation();
}

void qconfiguration_screen::on_commit_failed(const QString& reason) {
    try {
        commit_result_.get();
    } catch (const std::exception&) {
        // Told below; the edited copy stays for another try.
    }
    // A failed commit drops the continuation: the action that was waiting for the save does not
    // run.
    continuation_ = nullptr;
    event_paused();
    prompt_->display_async_ok_prompt(tr("Configuration"),
                                     tr("The configuration could not be saved: %1").arg(reason));
}

// True means that a commit was requested and the continuation runs once it succeeds. False means
// there is nothing to save: already committed, no edited copy, or no difference from the document.
// The continuation is then not kept, and going on is left to the caller.
bool qconfiguration_screen::request_commit(std::function<void()> continuation) {
    if (committed_ || !edited_) return false;
    const qor::measurement_context* current = get_file().measurement_metadata.get_measurement_context();
    if (current != nullptr && edited_->equals(*current)) return false;
    continuation_ = std::move(continuation);
    trigger_resume_or_pause();
    return true;
}

// While the step is busy building or committing, Cancel has to wait.
bool qconfiguration_screen::do_request_cancel() { return !get_busy(); }

void qconfiguration_screen::on_exit() {
    refresh_ = nullptr;
    // Makes the next entry build fresh cards instead of committing; edited_ and binder_state_ stay
    // until that build replaces them.
    bound_ = false;
    drop_cards();
}

void qconfiguration_screen::drop_cards() {
    qt_vector<qsettings_room_3d>* old = settings_;
    // This is the case when build follows on_exit, which has already dropped the list.
    if (old == nullptr) return;
    // Cleared and announced while the old list still exists, so views can move off it before
    // deleteLater takes effect.
    settings_ = nullptr;
    emit settings_changed();
    // The views let go of the cards in their own time; their rooms no longer count for this screen.
    for (int i = 0; i < old->count(); ++i) disconnect(old->at(static_cast<std::size_t>(i))->get_room(), nullptr, this, nullptr);
    old->deleteLater();
}

void qconfiguration_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Configuration Help"),
        tr("Configure Measurements allows you to tell QOR which speakers you'd like to measure and how many "
           "positions you'd like to measure them from. For most rooms we recommend 5 measurement positions. More "
           "isn't necessarily better.\n\nYou can create up to two measurement configurations. This is useful if "
           "some significant transformation takes place within the room that can change the rooms acoustic "
           "response. For example, one set of measurements can be taken with a drop down video screen is deployed "
           "and another set when the screen is hidden. Or, one set of measurements can be taken when a large set "
           "of drapes is closed and another set when the drapes are open."));
}

}  // namespace qor3_qml_cpp
