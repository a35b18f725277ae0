#pragma once
// The name a device's model goes by on screen. The registry's model names already begin with the
// brand ("Selcourt C12" of the brand "Selcourt"); a model name without it gets it in front.

#include <QString>

namespace qor3_qml_cpp {

QString brand_and_model(const QString& brand, const QString& model);

}  // namespace qor3_qml_cpp
