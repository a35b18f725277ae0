/*
 * Fills a language entry once; the class has no setters, which its CONSTANT properties rely on.
 */
#include "ui/qml_types/qt_language_entry.h"

namespace qor3_qml_cpp {

qt_language_entry::qt_language_entry(const QString& label, const QString& image_name, const QString& language_code,
                                     QObject* parent)
    : QObject(parent), label_(label), image_name_(image_name), language_code_(language_code) {}

}  // namespace qor3_qml_cpp
