/*
 * Builds the report's check boxes from a table that pairs each label with the address of its flag,
 * so the table's order is the order of the rows.
 */
#include "ui/bindings/pdf_settings_model.h"

#include <utility>

#include "ui/bindings/row_factories.h"

namespace qor3_qml_cpp {

std::unique_ptr<qt_vector<QPropertyInterfaceBase>> bind_pdf_settings(QObject* parent, qor::pdf_settings* settings) {
    auto rows = std::make_unique<qt_vector<QPropertyInterfaceBase>>();
    const std::pair<QString, bool*> switches[] = {
        {PdfTr::tr("Show Title Page"), &settings->show_title_page},
        {PdfTr::tr("Show Graph(s)"), &settings->show_graphs},
        {PdfTr::tr("Show Speaker Profile Settings"), &settings->show_speaker_profile_settings},
        {PdfTr::tr("Show Speaker Enabled Settings"), &settings->show_speaker_enabled_settings},
        {PdfTr::tr("Show Level Settings"), &settings->show_level_settings},
        {PdfTr::tr("Show Target Settings"), &settings->show_target_settings},
    };
    for (const auto& [label, field] : switches) {
        rows->push_back(std::unique_ptr<QPropertyInterfaceBase>(make_tip_check_row(label, field, QString())));
    }
    // moveToThread has to be called on the thread the list lives on now, which holds because the
    // list was just made here. Without a parent it stays on the calling thread.
    if (parent != nullptr) {
        rows->moveToThread(parent->thread());
    }
    return rows;
}

}  // namespace qor3_qml_cpp
