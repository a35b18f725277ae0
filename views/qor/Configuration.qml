import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "qor/Configuration.qml"
    step_name: "CONFIGURATION"
    current_screen: controller.configuration_screen
}
