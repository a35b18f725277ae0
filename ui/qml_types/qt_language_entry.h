#pragma once
// One language offered on the first launch: its own name, its badge picture and its code.

#include <QObject>
#include <QString>

namespace qor3_qml_cpp {

class qt_language_entry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label READ get_label CONSTANT)
    Q_PROPERTY(QString image_name READ get_image_name CONSTANT)
    Q_PROPERTY(QString language_code READ get_language_code CONSTANT)
public:
    qt_language_entry(const QString& label, const QString& image_name, const QString& language_code,
                      QObject* parent);

    QString get_label() const { return label_; }
    QString get_image_name() const { return image_name_; }
    QString get_language_code() const { return language_code_; }

private:
    QString label_;
    QString image_name_;
    QString language_code_;
};

}  // namespace qor3_qml_cpp
