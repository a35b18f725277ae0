import QtQuick 2.15
import "../components"
import "../components/grid"

PlaceholderView {
    file_name: "pairing_tool/PairingTool.qml"
    step_name: "PAIRING_TOOL"
    current_screen: controller.pairing_tool_screen
    Room3DSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.pairing_tool_screen ? controller.pairing_tool_screen.settings : null
    }
}
