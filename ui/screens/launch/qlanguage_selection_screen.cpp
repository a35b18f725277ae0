#include "ui/screens/launch/qlanguage_selection_screen.h"

#include <QDebug>
#include <memory>

namespace qor3_qml_cpp {

namespace {

struct language_row {
    qor::language value;
    const char* label;  // in the language itself, never translated
    const char* image;  // below the view's flags folder
};

constexpr language_row rows[] = {
    {qor::language::english, "English", "english.png"},   {qor::language::chinese, "汉语", "chinese.png"},
    {qor::language::spanish, "Español", "spain.png"},     {qor::language::german, "Deutsch", "german.png"},
    {qor::language::french, "Français", "french.png"},    {qor::language::italian, "Italiano", "italian.png"},
    {qor::language::japanese, "日本語", "japan.png"},
};

}  // namespace

qlanguage_selection_screen::qlanguage_selection_screen(QObject* parent, qor::app_settings_controller&,
                                                       const on_chosen_t& on_chosen)
    : QObject(parent), on_chosen_(on_chosen) {
    for (const auto& row : rows) {
        // The code is the one the settings file and the catalogue names use.
        const QString code = QString::fromStdString(qor::app_settings_controller::get_language_code_string(row.value));
        languages_.push_back(std::make_unique<qt_language_entry>(
            QString::fromUtf8(row.label), QString::fromLatin1(row.image), code, nullptr));
    }
}

qor::language qlanguage_selection_screen::language_of(const QString& code) {
    for (const auto& row : rows) {
        if (code == QString::fromStdString(qor::app_settings_controller::get_language_code_string(row.value))) {
            return row.value;
        }
    }
    return qor::language::english;
}

void qlanguage_selection_screen::on_language_selected(QString language_code) {
    qDebug() << "on_language_selected" << language_code;
    const qor::language chosen = language_of(language_code);
    // The window hides before the back-end is built, which takes a moment.
    visible_ = false;
    emit visible_changed();
    if (on_chosen_) {
        on_chosen_(chosen);
    }
}

}  // namespace qor3_qml_cpp
