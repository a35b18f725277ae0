#pragma once
// The application's one modal prompt: a title, a message and up to three buttons, each with the
// action it runs. Showing it never blocks; the chosen action runs inside the click, on the GUI
// thread, and the prompt closes after it.

#include <QObject>
#include <QString>

#include <functional>

#include "ui/widgets/qbutton.h"

namespace qor3_qml_cpp {

class qprompt : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ get_active NOTIFY active_changed)
    Q_PROPERTY(QString title READ get_title NOTIFY content_changed)
    Q_PROPERTY(QString message READ get_message NOTIFY content_changed)
    Q_PROPERTY(qor3_qml_cpp::qbutton* primary_button READ get_primary_button NOTIFY content_changed)
    Q_PROPERTY(qor3_qml_cpp::qbutton* secondary_button READ get_secondary_button NOTIFY content_changed)
    Q_PROPERTY(qor3_qml_cpp::qbutton* tertiary_button READ get_tertiary_button NOTIFY content_changed)
public:
    using action = std::function<void()>;
    // The button that Escape presses: the one that cancels or closes, where the prompt has one.
    enum class escape_button { none, primary, secondary, tertiary };

    qprompt();

    // Replaces whatever prompt is shown, with its actions; a button with an empty text is hidden.
    // An empty action counts as one that does nothing.
    void display_async(QString title, QString message, QString primary_text, action primary_action,
                       QString secondary_text = {}, action secondary_action = [] {}, QString tertiary_text = {},
                       action tertiary_action = [] {});
    // Without an action, OK only closes the prompt (a help text, a notice): Escape presses it.
    void display_async_ok_prompt(QString title, QString message, action ok_action = {});
    // Closes the prompt without running an action.
    void discard();
    // Escape presses `which` in the prompt now shown; every new prompt starts with none, so that
    // a prompt without a Cancel or Close button ignores Escape.
    void set_escape_button(escape_button which) { escape_ = which; }
    escape_button get_escape_button() const { return escape_; }
    // The view's Escape key.
    Q_INVOKABLE void press_escape();

    bool get_active() const { return active_; }
    QString get_title() const { return title_; }
    QString get_message() const { return message_; }
    qbutton* get_primary_button() { return &primary_button_; }
    qbutton* get_secondary_button() { return &secondary_button_; }
    qbutton* get_tertiary_button() { return &tertiary_button_; }

signals:
    void active_changed();
    void content_changed();

private:
    void bind(qbutton& button, const QString& text, action what, const char* which);
    void clicked(const action& what, const char* which);

    QString title_;
    QString message_;
    qbutton primary_button_;
    qbutton secondary_button_;
    qbutton tertiary_button_;
    bool active_ = false;
    escape_button escape_ = escape_button::none;
};

}  // namespace qor3_qml_cpp
