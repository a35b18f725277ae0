import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/customization/Calculate.qml"
    step_name: "CALCULATING"
    current_screen: controller.calculate_screen
}
