import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "shared/Discovery.qml"
    step_name: "DISCOVERY"
    current_screen: controller.discovery_screen
}
