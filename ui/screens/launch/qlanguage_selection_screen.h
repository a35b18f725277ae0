#pragma once
// What the language window of the very first launch shows and reports: the seven languages, and
// the choice, handed to a completion once the window has hidden itself.

#include <QAbstractListModel>
#include <QObject>
#include <QString>

#include <functional>

#include "file_management/app_settings.h"
#include "ui/qml_types/qt_language_entry.h"
#include "ui/qml_types/qt_vector.h"

namespace qor3_qml_cpp {

class qlanguage_selection_screen : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* languages READ get_languages CONSTANT)
    Q_PROPERTY(bool visible READ get_visible NOTIFY visible_changed)
public:
    using on_chosen_t = std::function<void(qor::language)>;

    qlanguage_selection_screen(QObject* parent, qor::app_settings_controller& settings, const on_chosen_t& on_chosen);

    QAbstractListModel* get_languages() { return &languages_; }
    bool get_visible() const { return visible_; }

    // "zh", "es", "de", "fr", "it" and "jv" select their language, any other code English.
    static qor::language language_of(const QString& code);

public slots:
    void on_language_selected(QString language_code);

signals:
    void visible_changed();

private:
    qt_vector<qt_language_entry> languages_;
    bool visible_ = true;
    on_chosen_t on_chosen_;
};

}  // namespace qor3_qml_cpp
