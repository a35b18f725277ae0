import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "pairing_tool/PairingTool.qml"
    step_name: "PAIRING_TOOL"
    current_screen: controller.pairing_tool_screen
}
