/*
 * Counts down on a repeating one-second timer and emits invoked() when no seconds are left. label_
 * keeps the bare text and every shown count is built from it, so numbers never pile up in the
 * label.
 */
#include "ui/widgets/qtimed_button.h"

#include <utility>

namespace qor3_qml_cpp {

// The text has already moved into the base when label_ is set, so it is read back from there.
qtimed_button::qtimed_button(QObject* parent, QString text, std::chrono::seconds countdown)
    : qbutton(parent, std::move(text)), label_(get_text()), countdown_(countdown) {
    connect(&timer_, &QTimer::timeout, this, &qtimed_button::update_1000_ms);
}

QString qtimed_button::update_text_internal(QString text) {
    if (remaining_ <= 0) {
        return text;
    }
    return tr("%1 (%2)").arg(text).arg(remaining_);
}

void qtimed_button::set_text(QString text) {
    label_ = std::move(text);
    show_text(update_text_internal(label_));
}

void qtimed_button::start_countdown() {
    if (countdown_.count() > 0) {
        remaining_ = countdown_.count();
        show_text(update_text_internal(label_));
        timer_.start(1000);
    } else if (countdown_.count() == 0) {
        do_invoke_action();
    }
}

void qtimed_button::stop_countdown() {
    timer_.stop();
    remaining_ = 0;
    show_text(label_);
}

void qtimed_button::update_1000_ms() {
    --remaining_;
    // A count-down of 3 shows 3, 2 and 1; the third tick reaches 0 and fires, so 0 is never shown.
    if (remaining_ <= 0) {
        do_invoke_action();
        return;
    }
    show_text(update_text_internal(label_));
}

void qtimed_button::do_invoke_action() {
    // Stopped before the signal, so a count-down that a slot starts anew keeps running.
    timer_.stop();
    emit invoked();
}

void qtimed_button::reset() {
    timer_.stop();
    remaining_ = 0;
    qbutton::reset();
}

}  // namespace qor3_qml_cpp
