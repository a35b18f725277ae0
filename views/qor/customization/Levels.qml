import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/customization/Levels.qml"
    step_name: "LEVELS"
    current_screen: controller.levels_screen
}
