#pragma once
// The screens that remove every correction from a device, and their device banner.
// The screens register themselves for their states while the controller makes them; the state
// machine activates them.

#include <QObject>

#include <memory>

#include "ui/qml_types/qt_device_information.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/tools/qreset_equalization_screen.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

class back_end_base;

class qreset_equalization_controller : public QObject {
    Q_OBJECT
    Q_PROPERTY(qor3_qml_cpp::qdiscovery_screen* discovery_screen READ get_discovery_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qconnecting_screen* connecting_screen READ get_connecting_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qreset_equalization_screen* reset_equalization_screen READ get_reset_equalization_screen CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qt_device_information* device READ get_device CONSTANT)
public:
    // Makes the screens in order; when one fails, those already made go, the last first.
    explicit qreset_equalization_controller(back_end_base& back_end);
    // The device object first, then the screens from the last to the first.
    ~qreset_equalization_controller() override;

    qdiscovery_screen* get_discovery_screen() const { return discovery_screen_.get(); }
    qconnecting_screen* get_connecting_screen() const { return connecting_screen_.get(); }
    qreset_equalization_screen* get_reset_equalization_screen() const { return reset_equalization_screen_.get(); }
    qt_device_information* get_device() { return &device_; }
    qprompt* get_prompt() const { return prompt_; }

private:
    qprompt* prompt_;
    std::unique_ptr<qdiscovery_screen> discovery_screen_;
    std::unique_ptr<qconnecting_screen> connecting_screen_;
    std::unique_ptr<qreset_equalization_screen> reset_equalization_screen_;
    qt_device_information device_;
};

}  // namespace qor3_qml_cpp
