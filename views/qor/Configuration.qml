import QtQuick 2.15
import "../components"
import "../components/grid"

PlaceholderView {
    file_name: "qor/Configuration.qml"
    step_name: "CONFIGURATION"
    current_screen: controller.configuration_screen
    Room3DSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.configuration_screen ? controller.configuration_screen.settings : null
    }
}
