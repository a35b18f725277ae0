#pragma once
// The translation context of the fixed plot names that legends show ("Measurement", "Target",
// "EQ Curve" ...).

#include <QCoreApplication>

namespace qor3_qml_cpp {

class LegendTr {
    Q_DECLARE_TR_FUNCTIONS(qor3_qml_cpp::LegendTr)
};

}  // namespace qor3_qml_cpp
