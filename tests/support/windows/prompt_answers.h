#pragma once
// The application's prompt as a test reads and answers it: its three buttons in order (the
// tertiary one included), the texts of those it shows, a press by text or by place, and a settle
// that lets what a press posted run. Header-only, so that the screen tests (which press the
// native prompt) and the window driver (whose walks read the same prompt behind the window)
// share it without either linking the other.

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

#include "ui/widgets/qbutton.h"
#include "ui/widgets/qprompt.h"

namespace qor::test {

enum class prompt_place : std::size_t { primary, secondary, tertiary };

// Primary, secondary, tertiary.
inline std::array<qor3_qml_cpp::qbutton*, 3> prompt_buttons_of(qor3_qml_cpp::qprompt& prompt) {
    return {prompt.get_primary_button(), prompt.get_secondary_button(), prompt.get_tertiary_button()};
}

inline qor3_qml_cpp::qbutton* prompt_button_at(qor3_qml_cpp::qprompt& prompt, prompt_place place) {
    return prompt_buttons_of(prompt)[static_cast<std::size_t>(place)];
}

// The three buttons' texts in order, empty for a button the prompt does not use.
inline QStringList prompt_texts(qor3_qml_cpp::qprompt& prompt) {
    QStringList texts;
    for (auto* b : prompt_buttons_of(prompt)) {
        texts << b->get_text();
    }
    return texts;
}

// The texts of the buttons the prompt shows, in order.
inline QStringList shown_prompt_texts(qor3_qml_cpp::qprompt& prompt) {
    QStringList texts;
    for (auto* b : prompt_buttons_of(prompt)) {
        if (b->get_visible() && !b->get_text().isEmpty()) {
            texts << b->get_text();
        }
    }
    return texts;
}

// Lets everything the callbacks posted run.
inline void settle_events(int rounds = 10) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Presses the shown button with that text while the prompt is open, then settles; false when the
// prompt shows none.
inline bool answer_prompt_with(qor3_qml_cpp::qprompt& prompt, const QString& text) {
    for (auto* b : prompt_buttons_of(prompt)) {
        if (prompt.get_active() && b->get_visible() && b->get_text() == text) {
            b->invoke_action();
            settle_events();
            return true;
        }
    }
    return false;
}

// Presses the button at that place, shown or not, then settles.
inline void press_prompt(qor3_qml_cpp::qprompt& prompt, prompt_place place) {
    prompt_button_at(prompt, place)->invoke_action();
    settle_events();
}

}  // namespace qor::test
