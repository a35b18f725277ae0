#pragma once
// The device list of a document's device: the wizard shows it when the document's device has
// to be connected again.

#include "ui/screens/qdiscovery_screen.h"

namespace qor3_qml_cpp {

class qreconnecting_to_screen : public qdiscovery_screen {
    Q_OBJECT
public:
    qreconnecting_to_screen(back_end_base& back_end, qrun_qor_controller& controller, qt_device_information& device);
};

}  // namespace qor3_qml_cpp
