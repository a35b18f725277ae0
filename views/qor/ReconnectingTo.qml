import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "qor/ReconnectingTo.qml"
    step_name: "RECONNECTING_TO"
    current_screen: controller.reconnecting_to_screen
}
