import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "reset_equalization/ResetEqualization.qml"
    step_name: "RESET_EQUALIZATION"
    current_screen: controller.reset_equalization_screen
}
