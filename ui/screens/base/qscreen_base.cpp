/*
 * Ties a screen to one state of the back-end's mode tables and hands its requests for shared
 * services on to the back-end. Each constructor stores the reference, then registers `this`; the
 * enum type of `state` picks the overload and with it the mode. Apart from the busy flag nothing
 * is kept here, so screens on the same back-end work on the same document, connection and
 * microphone.
 */
#include "ui/screens/base/qscreen_base.h"

#include <utility>

#include "ui/shell/back_end_base.h"

namespace qor3_qml_cpp {

// The body runs before the derived constructor, so a virtual call made through the pointer during
// registration would not reach the derived screen.
qscreen_base::qscreen_base(back_end_base& back_end, APP_STATE_WRAPPER::APP_STATE state) : back_end_(back_end) {
    back_end_.set_screen_handler(state, this);
}

qscreen_base::qscreen_base(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state)
    : back_end_(back_end) {
    back_end_.set_screen_handler(state, this);
}

qscreen_base::qscreen_base(back_end_base& back_end, QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE state)
    : back_end_(back_end) {
    back_end_.set_screen_handler(state, this);
}

qscreen_base::qscreen_base(back_end_base& back_end,
                           RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE state)
    : back_end_(back_end) {
    back_end_.set_screen_handler(state, this);
}

qscreen_base::qscreen_base(back_end_base& back_end, FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE state)
    : back_end_(back_end) {
    back_end_.set_screen_handler(state, this);
}

qscreen_base::qscreen_base(back_end_base& back_end, PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE state)
    : back_end_(back_end) {
    back_end_.set_screen_handler(state, this);
}

qscreen_base::qscreen_base(back_end_base& back_end, DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE state)
    : back_end_(back_end) {
    back_end_.set_screen_handler(state, this);
}

qscreen_base::~qscreen_base() = default;

// By default nothing holds the switch back: the continuation is dropped uncalled, and false leaves
// the caller to go on. An override that called it and still returned false would make the move
// twice.
bool qscreen_base::request_commit(std::function<void()>) { return false; }

void qscreen_base::show_help() {}

void qscreen_base::set_busy(bool busy) {
    if (busy_ == busy) {
        return;
    }
    // Stored before the signal, so that a slot reading get_busy sees the new value.
    busy_ = busy;
    emit busy_changed();
}

qor::dispatcher_t* qscreen_base::dispatcher() const { return back_end_.dispatcher(); }

qor::worker_threadpool& qscreen_base::tp() const { return *back_end_.tp(); }

qor::file& qscreen_base::get_file() { return back_end_.get_file(); }

void qscreen_base::reset_file() { back_end_.reset_file(); }

std::shared_ptr<qor::connection_holder> qscreen_base::get_connection() const { return back_end_.get_connection(); }

void qscreen_base::set_connection(std::shared_ptr<qor::connection_holder> connection) {
    back_end_.set_connection(std::move(connection));
}

std::shared_ptr<qor::microphone_handle> qscreen_base::get_microphone() const { return back_end_.get_microphone(); }

void qscreen_base::set_microphone(std::shared_ptr<qor::microphone_handle> microphone) {
    back_end_.set_microphone(std::move(microphone));
}

}  // namespace qor3_qml_cpp
