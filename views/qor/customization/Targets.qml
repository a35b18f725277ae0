import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/customization/Targets.qml"
    step_name: "TARGETS"
    current_screen: controller.targets_screen
}
