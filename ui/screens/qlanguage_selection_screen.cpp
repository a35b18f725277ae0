/*
 * Offers the interface languages and hands the chosen one to a callback. One constant table serves
 * both directions: the constructor turns its rows into entries for the view, and a selection comes
 * back as a code that is looked up in the same table. The window hides itself before the callback
 * runs.
 */
#include "ui/screens/qlanguage_selection_screen.h"

#include <QDebug>
#include <memory>

namespace qor3_qml_cpp {

namespace {

struct language_row {
    qor::language value;
    const char* label;  // in the language itself, never translated
};

// The order here is the order of the entries, and a new row is both listed and recognised without
// other changes in this code.
constexpr language_row rows[] = {
    {qor::language::english, "English"},  {qor::language::chinese, "汉语"},
    {qor::language::spanish, "Español"},  {qor::language::german, "Deutsch"},
    {qor::language::french, "Français"},  {qor::language::italian, "Italiano"},
    {qor::language::japanese, "日本語"},
};

}  // namespace

qlanguage_selection_screen::qlanguage_selection_screen(QObject* parent, qor::app_settings_controller&,
                                                       const on_chosen_t& on_chosen)
    : QObject(parent), on_chosen_(on_chosen) {
    for (const auto& row : rows) {
        // The code is the one the settings file and the catalogue names use.
        const QString code = QString::fromStdString(qor::app_settings_controller::get_language_code_string(row.value));
        languages_.push_back(std::make_unique<qt_language_entry>(
            QString::fromUtf8(row.label), QStringLiteral("language_%1.png").arg(code), code, nullptr));
    }
}

qor::language qlanguage_selection_screen::language_of(const QString& code) {
    for (const auto& row : rows) {
        if (code == QString::fromStdString(qor::app_settings_controller::get_language_code_string(row.value))) {
            return row.value;
        }
    }
    // A code that matches no row falls back to English rather than failing.
    return qor::language::english;
}

void qlanguage_selection_screen::on_language_selected(QString language_code) {
    qDebug() << "on_language_selected" << language_code;
    const qor::language chosen = language_of(language_code);
    // The window hides before the back-end is built, which takes a moment.
    visible_ = false;
    emit visible_changed();
    // An empty callback is allowed: the window then just hides.
    if (on_chosen_) {
        on_chosen_(chosen);
    }
}

}  // namespace qor3_qml_cpp
