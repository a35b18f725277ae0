/*
 * Connects to the device held as the back end's target and shows the progress as texts, a passcode
 * request and prompts. The constructor for each mode picks what follows a connection:
 * tool_connected completes the step, while wizard_connected may first query a measurement context.
 * do_work starts the core procedure with callbacks made by on_gui, which post the reports to the
 * GUI thread. A shared attempt ties those callbacks to one run; end_attempt or the destructor
 * empties it, and later reports are dropped. cancel_function_ serves the connecting phase,
 * context_query_ the one after it.
 */
#include "ui/screens/shared/qconnecting_screen.h"

#include <QDebug>

#include <tuple>
#include <utility>

#include "file_management/file.h"
#include "ui/shell/back_end_base.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using QUICK_MEASURE_STATE = QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;
using RESET_EQUALIZATION_STATE = RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE;
using FIRMWARE_UPDATE_STATE = FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE;
using PAIRING_TOOL_STATE = PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE;
using DATA_TERMINAL_STATE = DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

// Published as passcode_length with each passcode request, and the limit to which try_passcode
// cuts the input.
constexpr int passcode_digits = 4;
}  // namespace

// The wizard's variant is the one that continues with wizard_connected, because its document may
// still need a measurement context before the step can complete.
qconnecting_screen::qconnecting_screen(back_end_base& back_end, qrun_qor_controller&)
    : qsub_screen(back_end, RUN_QOR_STATE::CONNECTING, sub_screen_options{0, 5, 0}), prompt_(back_end.get_prompt()) {
    offer_firmware_prompt_ = true;
    init([this] { wizard_connected(); });
}

// The unused controller parameter selects the overload, and so the mode. DISCOVERY and
// MICROPHONE_SELECTION go to the base class as the states on either side of this step.
qconnecting_screen::qconnecting_screen(back_end_base& back_end, qrun_quick_measure_controller&)
    : qsub_screen(back_end, QUICK_MEASURE_STATE::CONNECTING, QUICK_MEASURE_STATE::DISCOVERY,
                  QUICK_MEASURE_STATE::MICROPHONE_SELECTION, sub_screen_options{0, 5, 2}),
      prompt_(back_end.get_prompt()) {
    offer_firmware_prompt_ = true;
    init([this] { tool_connected(); });
}

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qreset_equalization_controller&)
    : qsub_screen(back_end, RESET_EQUALIZATION_STATE::CONNECTING, RESET_EQUALIZATION_STATE::DISCOVERY,
                  RESET_EQUALIZATION_STATE::RESET_EQUALIZATION, sub_screen_options{0, 5, 2}),
      prompt_(back_end.get_prompt()) {
    offer_firmware_prompt_ = true;
    init([this] { tool_connected(); });
}

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qfirmware_update_controller&)
    : qsub_screen(back_end, FIRMWARE_UPDATE_STATE::CONNECTING, FIRMWARE_UPDATE_STATE::DISCOVERY,
                  FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE, sub_screen_options{0, 5, 2}),
      prompt_(back_end.get_prompt()) {
    init([this] { tool_connected(); });
}

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qpairing_tool_controller&)
    : qsub_screen(back_end, PAIRING_TOOL_STATE::CONNECTING, PAIRING_TOOL_STATE::DISCOVERY,
                  PAIRING_TOOL_STATE::PAIRING_TOOL, sub_screen_options{0, 5, 2}),
      prompt_(back_end.get_prompt()) {
    init([this] { tool_connected(); });
}

qconnecting_screen::qconnecting_screen(back_end_base& back_end, qdata_terminal_controller&)
    : qsub_screen(back_end, DATA_TERMINAL_STATE::CONNECTING, DATA_TERMINAL_STATE::DISCOVERY,
                  DATA_TERMINAL_STATE::DATA_TERMINAL, sub_screen_options{0, 5, 2}),
      prompt_(back_end.get_prompt()) {
    init([this] { tool_connected(); });
}

// Callbacks held by the core share ownership of the attempt and can outlive the screen. Clearing
// the pointer makes them find no screen instead of a destroyed one.
qconnecting_screen::~qconnecting_screen() {
    if (attempt_) {
        attempt_->screen = nullptr;
    }
}

void qconnecting_screen::init(std::function<void()> on_connected) { on_connected_ = std::move(on_connected); }

// Wraps a member as a core callback. The attempt is captured by shared_ptr, so it stays valid for
// as long as the core keeps the callback, even after the screen has let go of it.
template <class... A>
std::function<void(A...)> qconnecting_screen::on_gui(std::shared_ptr<attempt> a,
                                                     void (qconnecting_screen::*member)(A...)) {
    return [a = std::move(a), member](A... args) {
        // Without a GUI thread to run on, the report is dropped.
        if (!context::main_thread) {
            return;
        }
        // Move-only arguments (the measurement context) travel in one shared holder.
        auto held = std::make_shared<std::tuple<std::decay_t<A>...>>(std::move(args)...);
        // The screen pointer is tested inside the posted call, not before posting: the step may be
        // left while the report waits in the queue. The shared holder also keeps this lambda
        // copyable when an argument is a unique_ptr.
        context::main_thread->run([a, member, held] {
            if (a->screen) {
                std::apply([&](auto&... v) { (a->screen->*member)(std::move(v)...); }, *held);
            }
        });
    };
}

// Binds the prompt to the current attempt_, so do_work has to create the attempt before it calls
// this.
qor::discovery_and_query_proc::firmware_prompt_callback qconnecting_screen::firmware_prompt() {
    if (!offer_firmware_prompt_) {
        return {};
    }
    return on_gui(attempt_, &qconnecting_screen::cb_firmware_prompt);
}

// ---- the properties -------------------------------------------------------------------------

void qconnecting_screen::set_title(QString text) {
    // This setter and those below signal on a real change alone, so repeated reports with the same
    // text cause no needless updates in QML.
    if (title_ != text) {
        title_ = std::move(text);
        emit title_changed();
    }
}

void qconnecting_screen::set_message(QString text) {
    if (message_ != text) {
        message_ = std::move(text);
        emit message_changed();
    }
}

void qconnecting_screen::set_error_message(QString text) {
    if (error_message_ != text) {
        error_message_ = std::move(text);
        emit error_message_changed();
    }
}

void qconnecting_screen::set_needs_passcode(bool needed) {
    if (needs_passcode_ != needed) {
        needs_passcode_ = needed;
        emit needs_passcode_changed();
    }
}

void qconnecting_screen::set_passcode_length(int length) {
    if (passcode_length_ != length) {
        passcode_length_ = length;
        emit passcode_length_changed();
    }
}

// The names come from the document, where the discovery screen stored them on choosing the device.
// Both go into one arg call, so a brand name that itself contains "%2" is not taken for a
// placeholder.
QString qconnecting_screen::with_device(const QString& text) const {
    const qor::device_information& device = get_back_end().get_file().info;
    return text.arg(QString::fromStdString(device.brand_name), QString::fromStdString(device.friendly_name));
}

// ---- the step -------------------------------------------------------------------------------

void qconnecting_screen::on_idle() {
    // Entered without a chosen device (only by a direct switch): nothing to connect to, so the
    // step does not start and stays free to be left.
    if (!get_back_end().get_target()) {
        // Clears the texts of an earlier attempt, which would otherwise stay visible behind the
        // prompt.
        set_title(QString());
        set_message(QString());
        prompt_->display_async(tr("Connection Error"),
                               error_text(qor::discovery_and_query_proc::internal_error, QString()), tr("OK"),
                               get_back_action());
        return;
    }
    trigger_resume_or_pause();
}

void qconnecting_screen::do_work() {
    set_title(with_device(tr("Connecting to %1 %2")));
    set_message(tr("Please wait while connecting"));
    set_error_message(QString());

    // Cuts off the previous attempt before a new one exists. The new attempt must be in place
    // before the on_gui calls below, since they capture it.
    end_attempt();
    attempt_ = std::make_shared<attempt>();
    attempt_->screen = this;
    qor::discovery_and_query_proc* proc = get_back_end().get_discovery();
    const std::shared_ptr<qor::dev_info_t> device = get_back_end().get_target();
    if (!proc || !device) {
        // No procedure to report back: the step ends as a connection error does.
        cb_error(qor::discovery_and_query_proc::internal_error);
        return;
    }
    // The returned function is kept as the way to cancel while connecting; cb_connected and
    // cb_error drop it once that phase is over.
    cancel_function_ = get_back_end().procedures().connect_and_query(
        *proc, *device, prompt_for_self_update_, firmware_prompt(), on_gui(attempt_, &qconnecting_screen::cb_ota_check),
        on_gui(attempt_, &qconnecting_screen::cb_update_started),
        on_gui(attempt_, &qconnecting_screen::cb_update_progress),
        on_gui(attempt_, &qconnecting_screen::cb_passcode_request), on_gui(attempt_, &qconnecting_screen::cb_error),
        on_gui(attempt_, &qconnecting_screen::cb_canceled), on_gui(attempt_, &qconnecting_screen::cb_connected));
}

bool qconnecting_screen::do_request_cancel() {
    set_title(with_device(tr("Disconnecting from %1 %2")));
    set_message(tr("Please wait while cancelling connection"));
    // The dialog's question is void once the connection is being given up.
    passcode_function_ = nullptr;
    set_needs_passcode(false);
    // While connecting, the core's own cancel function decides the result. After cb_connected it
    // is empty and the request goes to the context query; with neither present the result is
    // false.
    if (cancel_function_) {
        return cancel_function_();
    }
    return context_query_ && context_query_->cancel();
}

void qconnecting_screen::end_attempt() {
    if (attempt_) {
        // Resetting attempt_ alone would not be enough: callbacks may still hold the same object,
        // and the cleared pointer is what stops them.
        attempt_->screen = nullptr;
        attempt_.reset();
    }
}

void qconnecting_screen::on_exit() {
    // Comes first so that reports still queued, or sent while the query is being destroyed, no
    // longer reach the screen.
    end_attempt();
    context_query_.reset();
    cancel_function_ = nullptr;
    passcode_function_ = nullptr;
    set_needs_passcode(false);
}

// ---- the core's reports -----------------------------------------------------------------------

void qconnecting_screen::cb_firmware_prompt(
    std::string current, std::string offered,
    std::function<void(qor::discovery_and_query_proc::firmware_prompt_result_t)> answer) {
    using result_t = qor::discovery_and_query_proc::firmware_prompt_result_t;
    // A button pressed after the attempt has ended answers nobody.
    std::weak_ptr<attempt> asked = attempt_;
    // Locking can succeed after the attempt has ended, because the core's callbacks may keep the
    // object alive; hence the extra check of its screen pointer. `this` is merely compared here,
    // not dereferenced.
    auto current_attempt = [asked, this] {
        auto a = asked.lock();
        return a && a->screen == this;
    };
    prompt_->display_async(
        tr("New firmware available"),
        tr("Would you like to update from version %1 to version %2?")
            .arg(QString::fromStdString(current), QString::fromStdString(offered)),
        tr("Yes"),
        [this, current_attempt, answer, current, offered] {
            if (current_attempt()) {
                answer(result_t::update);
                // Shows the updating texts at once. Should the core report the start as well, the
                // setters see equal texts and emit nothing.
                cb_update_started(current, offered);
            }
        },
        tr("Cancel"),
        [this, current_attempt] {
            if (current_attempt()) {
                // Cancel leaves `answer` uncalled and takes the step's normal cancel path instead.
                trigger_cancel();
            }
        },
        tr("Ignore"),
        [current_attempt, answer] {
            if (current_attempt()) {
                answer(result_t::ignore);
            }
        });
    prompt_->set_escape_button(qprompt::escape_button::secondary);
}

void qconnecting_screen::cb_ota_check() { set_title(with_device(tr("%1 %2 is checking for an OTA firmware update"))); }

// The version strings are not shown; the parameters are there to match the core's callback.
void qconnecting_screen::cb_update_started(std::string, std::string) {
    set_title(with_device(tr("Updating %1 %2")));
    set_message(tr("Please wait while updating"));
}

// Turns progress into the message line: 0 leaves the current text alone, 42 gives "Updating device
// 42%", and 100 announces the restart instead of a percentage.
void qconnecting_screen::cb_update_progress(unsigned percent) {
    if (percent == 0) {
        return;
    }
    if (percent == 100) {
        set_message(tr("Please wait while restarting the device"));
        return;
    }
    set_message(tr("Updating device %1%").arg(percent));
}

void qconnecting_screen::cb_passcode_request(std::function<void(std::string)> submit) {
    // Stored before needs_passcode is raised, so that an answer given as soon as the dialog
    // appears finds its receiver. The length is set first for the same reason.
    passcode_function_ = std::move(submit);
    set_passcode_length(passcode_digits);
    set_needs_passcode(true);
}

void qconnecting_screen::try_passcode(QString passcode) {
    set_needs_passcode(false);
    // Taken out of the member before it is called: each request is answered at most once, and a
    // new request made during submit is not overwritten. The explicit null is needed because a
    // moved-from std::function has an unspecified value.
    auto submit = std::move(passcode_function_);
    passcode_function_ = nullptr;
    if (!submit) {
        return;
    }
    // With a length of 4, "12345" is submitted as "1234", while "123" goes through unchanged.
    if (passcode_length_ > 0 && passcode.size() > passcode_length_) {
        passcode.truncate(passcode_length_);
    }
    submit(passcode.toUtf8().toStdString());
}

QString qconnecting_screen::error_text(qor::discovery_and_query_proc::err_t code, const QString& friendly_name) {
    // The device name is used for firmware_update_required alone; for the other codes callers may
    // pass an empty string.
    switch (code) {
        case qor::discovery_and_query_proc::firmware_update_required:
            return tr("%1 needs a firmware update to work with this version of QOR Talvane").arg(friendly_name);
        case qor::discovery_and_query_proc::network_error:
            return tr("A network error has occurred");
        case qor::discovery_and_query_proc::connection_failed:
            return tr("Unable to connect to the device");
        case qor::discovery_and_query_proc::internal_error:
            return tr("An internal error has occurred");
        case qor::discovery_and_query_proc::update_failed:
            return tr("Unable to update the device");
        default:
            return {};
    }
}

// Ends the connecting phase but not yet the step: event_canceled runs when the user presses OK, so
// the message is seen first. do_work also calls this directly when it has no procedure or device.
void qconnecting_screen::cb_error(qor::discovery_and_query_proc::err_t code) {
    cancel_function_ = nullptr;
    passcode_function_ = nullptr;
    set_needs_passcode(false);
    const QString name = QString::fromStdString(get_file().info.friendly_name);
    prompt_->display_async(tr("Connection Error"), error_text(code, name), tr("OK"), [this] { event_canceled(); });
}

void qconnecting_screen::cb_canceled() { event_canceled(); }

void qconnecting_screen::cb_connected(std::shared_ptr<qor::connection_holder> connection) {
    qDebug() << "got a connection";
    set_title(with_device(tr("Connected to device %1 %2")));
    cancel_function_ = nullptr;
    // The connection must be stored before on_connected_ runs, because wizard_connected reads it
    // back through get_connection.
    set_connection(std::move(connection));
    if (on_connected_) {
        on_connected_();
    }
}

void qconnecting_screen::tool_connected() {
    set_message(tr("Connection complete"));
    event_completed();
}

void qconnecting_screen::wizard_connected() {
    // A document that already has a valid measurement context keeps it, and the step completes
    // without asking the device.
    if (get_file().measurement_metadata.verify_measurement_context()) {
        set_message(tr("Connection complete"));
        event_completed();
        return;
    }
    set_message(tr("Querying configuration..."));
    // Destroys an earlier query before the new one is made; the assignment alone would do it the
    // other way round.
    context_query_.reset();
    context_query_ = get_back_end().procedures().auto_meas_context(
        get_connection(), on_gui(attempt_, &qconnecting_screen::cb_error_auto_meas),
        on_gui(attempt_, &qconnecting_screen::cb_canceled), on_gui(attempt_, &qconnecting_screen::cb_complete_auto_meas));
    if (context_query_) {
        // Started after it is stored, so that a cancel or a report during the start finds
        // context_query_ set.
        context_query_->start();
    }
}

// Keeps the query and lets the user decide: Retry resumes the same object, and Cancel asks it to
// cancel, with cb_canceled ending the step when that is reported. The error code does not affect
// the text.
void qconnecting_screen::cb_error_auto_meas(qor::auto_meas_context_proc::err_t) {
    prompt_->display_async(
        tr("Connection Error"), tr("A connection error has occured. Would you like to retry connecting to the device?"),
        tr("Retry"),
        [this] {
            // The step may have been left while the prompt was open, and on_exit then has
            // destroyed the query.
            if (context_query_) {
                context_query_->resume();
            }
        },
        tr("Cancel"),
        [this] {
            if (context_query_) {
                context_query_->cancel();
            }
        });
    prompt_->set_escape_button(qprompt::escape_button::secondary);
}

void qconnecting_screen::cb_complete_auto_meas(std::unique_ptr<qor::measurement_context> context,
                                               std::string code_name) {
    // The lambda refers to this method's own parameters, so it has to run before the method
    // returns.
    event_completed([&] {
        set_message(tr("Connection Complete"));
        get_file().accept_initial_measurement_context(std::move(context), std::move(code_name));
    });
}

}  // namespace qor3_qml_cpp
