/*
 * Shows what a connected device sends and passes typed commands to it. Entering the screen creates
 * a procedure and starts its monitoring; chunks then flow into the received text, while a command
 * goes out through the same procedure. Leaving takes two steps: a cancel request, then the end
 * report, which runs the stored continuation or returns to discovery.
 */
#include "ui/screens/tools/qdata_terminal_screen.h"

#include <utility>

#include "logging/local_logger.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qdata_terminal_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {
using DATA_TERMINAL_STATE = DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

qor::mini_pals::logging::LocalLogger logger("qdata_terminal_screen");
}  // namespace

qdata_terminal_screen::qdata_terminal_screen(back_end_base& back_end, qdata_terminal_controller& controller)
    : qscreen_base(back_end, DATA_TERMINAL_STATE::DATA_TERMINAL),
      prompt_(controller.get_prompt()),
      device_(controller.get_device()),
      send_command_button_(this, tr("Send")),
      clear_button_(this, tr("Clear")),
      disconnect_button_(this, tr("Back")) {
    send_command_button_.connect_action([this] { send_command(); });
    clear_button_.connect_action([this] { clear(); });
    disconnect_button_.connect_action([this] { disconnect(); });
}

// callbacks_ is declared after procedure_ and would be destroyed first, so the explicit reset ends
// the procedure while callbacks_ still exists.
qdata_terminal_screen::~qdata_terminal_screen() {
    // Its task posts into this screen; it is over before the screen goes.
    procedure_.reset();
}

void qdata_terminal_screen::set_command_text(QString text) {
    command_text_ = std::move(text);
    emit command_text_changed();
}

void qdata_terminal_screen::activate() {
    // An earlier visit may have left Send or Back disabled, as send_command() and request_commit()
    // do.
    send_command_button_.set_enabled(true);
    clear_button_.set_enabled(true);
    disconnect_button_.set_enabled(true);
    commit_continuation_ = nullptr;
    set_busy(false);
    callbacks_.renew();
    procedure_.reset();
    const auto connection = get_connection();
    // procedure_ stays null on this path, so sending does nothing and request_commit() returns
    // false.
    if (!connection) {
        QOR_LOG_ERROR(logger, "Data terminal entered without a connection");
        get_back_end().set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
        return;
    }
    procedure_ = get_back_end().procedures().data_terminal(
        connection, callbacks_.shim(this, &qdata_terminal_screen::general_error),
        callbacks_.shim(this, &qdata_terminal_screen::ended));
    procedure_->start_monitoring(callbacks_.shim(this, &qdata_terminal_screen::received));
}

void qdata_terminal_screen::received(std::string chunk) {
    // Latin-1 turns each byte into one character, so a chunk may be cut anywhere; the explicit
    // size keeps zero bytes: 41 00 42 gives three characters.
    rx_text_.append(QString::fromLatin1(chunk.data(), static_cast<int>(chunk.size())));
    emit rx_text_changed();
}

void qdata_terminal_screen::send_command() {
    if (!procedure_) {
        return;
    }
    // Send stays disabled until the completion callback, or until the user closes the send failure
    // prompt.
    send_command_button_.set_enabled(false);
    procedure_->send(command_text_.toStdString(), callbacks_.shim([this] { send_command_button_.set_enabled(true); }));
}

void qdata_terminal_screen::clear() {
    rx_text_ = QString(QLatin1String(""));
    emit rx_text_changed();
}

// With no continuation, ended() goes to discovery. Inside this class the name hides
// QObject::disconnect.
void qdata_terminal_screen::disconnect() { (void)request_commit(nullptr); }

bool qdata_terminal_screen::request_commit(std::function<void()> continuation) {
    // On false the continuation is neither stored nor called, so the caller must not wait for it.
    if (!procedure_ || !procedure_->cancel()) {
        return false;
    }
    set_busy(true);
    disconnect_button_.set_enabled(false);
    commit_continuation_ = std::move(continuation);
    return true;
}

void qdata_terminal_screen::ended() {
    procedure_.reset();
    set_busy(false);
    // Emptied before the call, so a continuation that re-enters this screen finds no stale one.
    auto continuation = std::exchange(commit_continuation_, nullptr);
    if (!continuation) {
        get_back_end().set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
        return;
    }
    continuation();
}

void qdata_terminal_screen::general_error(err_t err) {
    QOR_LOG_INFO(logger, "Data terminal error {}", static_cast<int>(err));
    if (err == err_t::send_failed) {
        prompt_->display_async_ok_prompt(tr("Send Failed"), tr("Failed to send the message"),
                                         [this] { send_command_button_.set_enabled(true); });
        return;
    }
    prompt_->display_async(
        tr("Error"), tr("Lost connection to device. Check network connections."), tr("Retry"),
        [this] {
            // The prompt may be answered after the procedure has gone.
            if (procedure_) {
                procedure_->resume();
            }
        },
        tr("Cancel"), [this] { disconnect(); });
    prompt_->set_escape_button(qprompt::escape_button::secondary);
}

void qdata_terminal_screen::deactivate() {
    // The received text is kept for the next visit.
    callbacks_.renew();
    procedure_.reset();
}

void qdata_terminal_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Data Terminal Help"),
        tr("The 'Data Terminal' tool allows you to manually transmit / receive command to / from a target device."));
}

}  // namespace qor3_qml_cpp
