#pragma once
// The export window's six switches, each bound straight to one section flag of the report. No
// handlers: the export reads the flags when it starts.

#include <QCoreApplication>
#include <QObject>

#include <memory>

#include "ui/qml_types/qt_vector.h"
#include "ui/widgets/pdf_settings.h"
#include "ui/widgets/qproperty_interface_base.h"

namespace qor3_qml_cpp {

// The translation context of the switches.
class PdfTr {
    Q_DECLARE_TR_FUNCTIONS(qor3_qml_cpp::PdfTr)
};

// The title page first, then the graphs, profiles, enables, levels and targets; moved to the
// thread of `parent` (when given). `settings` must outlive the list.
std::unique_ptr<qt_vector<QPropertyInterfaceBase>> bind_pdf_settings(QObject* parent, qor::pdf_settings* settings);

}  // namespace qor3_qml_cpp
