import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "shared/Connecting.qml"
    step_name: "CONNECTING"
    current_screen: controller.connecting_screen
}
