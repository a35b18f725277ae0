import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "data_terminal/DataTerminal.qml"
    step_name: "DATA_TERMINAL"
    current_screen: controller.data_terminal_screen
}
