/*
 * Registers each font weight from the resources and checks the family it reports. A failure is
 * logged and the loop goes on, so one run names every weight that failed.
 */
#include "ui/widgets/application_font.h"

#include <QDebug>
#include <QFontDatabase>
#include <QStringList>

namespace qor3_qml_cpp {

bool load_application_fonts() {
    bool all = true;
    for (const char* weight : {"Regular", "Light", "Bold", "ExtraBold"}) {
        const QString file = QStringLiteral(":/fonts/%1.otf").arg(QLatin1String(weight));
        const int id = QFontDatabase::addApplicationFont(file);
        // A negative id means the file did not load; the empty list then fails the same check as a
        // wrong family.
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (!families.contains(QLatin1String(application_font_family))) {
            qWarning() << "The font" << file << "did not load as" << application_font_family << families;
            all = false;
        }
    }
    return all;
}

}  // namespace qor3_qml_cpp
