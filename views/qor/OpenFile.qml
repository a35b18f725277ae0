import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "qor/OpenFile.qml"
    step_name: "OPENING_FILE"
    current_screen: controller.open_file_screen
}
