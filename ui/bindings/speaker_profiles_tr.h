#pragma once
// The translation context of the speaker-profiles step's rows ("Enable", "Measurements",
// "Rename: ").

#include <QCoreApplication>

namespace qor3_qml_cpp {

class SpeakerProfilesTr {
    Q_DECLARE_TR_FUNCTIONS(qor3_qml_cpp::SpeakerProfilesTr)
};

}  // namespace qor3_qml_cpp
