import QtQuick 2.15
import "../../components"
import "../../components/grid"

PlaceholderView {
    file_name: "qor/customization/Targets.qml"
    step_name: "TARGETS"
    current_screen: controller.targets_screen
    GraphSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.targets_screen ? controller.targets_screen.settings : null
    }
}
