import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "firmware_update/FirmwareUpdate.qml"
    step_name: "FIRMWARE_UPDATE"
    current_screen: controller.update_firmware_screen
}
