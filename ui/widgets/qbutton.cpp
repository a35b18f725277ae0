/*
 * Holds a button's state and signals the view only when a value differs from the stored one, so
 * repeated calls cost no updates.
 */
#include "ui/widgets/qbutton.h"

#include <utility>

namespace qor3_qml_cpp {

// text_ is declared before default_text_, so the copy is made before the move empties the
// parameter.
qbutton::qbutton(QObject* parent, QString text) : qaction(parent), text_(text), default_text_(std::move(text)) {}

void qbutton::set_text(QString text) { show_text(text); }

void qbutton::show_text(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    emit text_changed();
}

// Goes through the virtual set_text(), so an override also handles the default text.
void qbutton::reset_text() { set_text(default_text_); }

void qbutton::reset() {
    reset_text();
    set_enabled(true);
    set_visible(true);
    set_loading(false);
}

void qbutton::set_enabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        emit enabled_changed();
    }
}

void qbutton::set_visible(bool visible) {
    if (visible != visible_) {
        visible_ = visible;
        emit visible_changed();
    }
}

void qbutton::set_loading(bool loading) {
    if (loading != loading_) {
        loading_ = loading;
        emit loading_changed();
    }
}

}  // namespace qor3_qml_cpp
