#pragma once
// The Preferences window's rows, bound straight to the fields of the application's settings:
// an edit changes the settings in memory at once; writing the file is the back-end's work.

#include <QObject>
#include <QString>
#include <memory>

#include "file_management/app_settings.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

// Names the translation context of the Preferences rows.
class PreferencesTr : public QObject {
    Q_OBJECT
};

struct qml_binder {
    static QPIStringListSelector* qml_bind_application_mode(const QString& label, qor::app_mode* field,
                                                            const QString& tool_tip);
    static QPIStringListSelector* qml_bind_languages(const QString& label, qor::language* field,
                                                     const QString& tool_tip);
};

// "QOR Mode", "Demo Mode", "Languages", "Analytics", "Beta Update". `settings` must outlive the
// list; the parent is not used.
std::unique_ptr<qt_vector<QPropertyInterfaceBase>> bind_app_settings(QObject* parent,
                                                                     qor::application_settings& settings);

}  // namespace qor3_qml_cpp
