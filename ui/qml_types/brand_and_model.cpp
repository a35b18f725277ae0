/*
 * Joins brand and model into one display name, ignoring case when it looks for the brand in front.
 */
#include "ui/qml_types/brand_and_model.h"

namespace qor3_qml_cpp {

QString brand_and_model(const QString& brand, const QString& model) {
    const QString trimmed_brand = brand.trimmed();
    if (trimmed_brand.isEmpty()) return model;
    if (model.isEmpty()) return trimmed_brand;
    // The added space demands a whole word: "Selcourtline" still becomes "Selcourt Selcourtline".
    const bool named = model.compare(trimmed_brand, Qt::CaseInsensitive) == 0 ||
                       model.startsWith(trimmed_brand + QLatin1Char(' '), Qt::CaseInsensitive);
    return named ? model : trimmed_brand + QLatin1Char(' ') + model;
}

}  // namespace qor3_qml_cpp
