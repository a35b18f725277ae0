import QtQuick 2.15
import "../../components"
import "../../components/grid"

PlaceholderView {
    file_name: "qor/customization/Levels.qml"
    step_name: "LEVELS"
    current_screen: controller.levels_screen
    GraphSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.levels_screen ? controller.levels_screen.settings : null
    }
}
