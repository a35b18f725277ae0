/*
 * Runs one reusable prompt with up to three buttons. display_async() replaces the texts, rebinds
 * the buttons and raises the active flag without waiting for an answer; a click comes back later
 * through clicked(), which runs the bound action. discard() hides the prompt without running an
 * action.
 */
#include "ui/widgets/qprompt.h"

#include <QDebug>

#include <utility>

namespace qor3_qml_cpp {

qprompt::qprompt()
    : QObject(nullptr),
      title_(QStringLiteral("<title>")),
      message_(QStringLiteral("<message>")),
      primary_button_(this, QString()),
      secondary_button_(this, QString()),
      tertiary_button_(this, QString()) {}

void qprompt::display_async(QString title, QString message, QString primary_text, action primary_action,
                            QString secondary_text, action secondary_action, QString tertiary_text,
                            action tertiary_action) {
    title_ = std::move(title);
    message_ = std::move(message);
    // Cleared for each prompt, so the Escape choice of an earlier one does not carry over.
    escape_ = escape_button::none;
    bind(primary_button_, primary_text, std::move(primary_action), "primary");
    bind(secondary_button_, secondary_text, std::move(secondary_action), "secondary");
    bind(tertiary_button_, tertiary_text, std::move(tertiary_action), "tertiary");
    // Announced before active_changed(), so the view can take the new texts before the prompt
    // appears; a prompt already active gets only this signal.
    emit content_changed();
    if (!active_) {
        active_ = true;
        emit active_changed();
    }
}

void qprompt::display_async_ok_prompt(QString title, QString message, action ok_action) {
    // Tested before the move below, after which ok_action has an unspecified value.
    const bool only_closes = !ok_action;
    display_async(std::move(title), std::move(message), tr("OK"), std::move(ok_action));
    // Must follow display_async(), which clears escape_. When OK has an action of its own, Escape
    // stays without effect and cannot trigger it.
    if (only_closes) {
        escape_ = escape_button::primary;
    }
}

void qprompt::discard() {
    if (active_) {
        active_ = false;
        emit active_changed();
    }
}

void qprompt::press_escape() {
    // discard() leaves the buttons bound and escape_ set, so without this test Escape could press
    // a button of a hidden prompt.
    if (!active_) return;
    switch (escape_) {
    case escape_button::primary: primary_button_.invoke_action(); break;
    case escape_button::secondary: secondary_button_.invoke_action(); break;
    case escape_button::tertiary: tertiary_button_.invoke_action(); break;
    case escape_button::none: break;
    }
}

void qprompt::bind(qbutton& button, const QString& text, action what, const char* which) {
    // The action an earlier prompt left on the button must never run for this one.
    button.disconnect_action();
    button.set_visible(!text.isEmpty());
    button.set_text(text);
    // clicked() calls the action unconditionally, and calling an empty std::function throws
    // std::bad_function_call.
    if (!what) {
        what = [] {};
    }
    // `which` is kept as a bare pointer, so it must outlive the connection, as the string literals
    // passed by display_async() do.
    connect(&button, &qaction::invoked, &button, [this, what = std::move(what), which] { clicked(what, which); },
            Qt::DirectConnection);
}

void qprompt::clicked(const action& what, const char* which) {
    qDebug().noquote() << QStringLiteral("qprompt: %1 click").arg(QLatin1String(which));
    // The action may display the next prompt and so rebind this very button; Qt keeps the
    // running connection's functor, and with it `what`, alive until the call returns.
    what();
    if (active_) {
        active_ = false;
        emit active_changed();
    }
}

}  // namespace qor3_qml_cpp
