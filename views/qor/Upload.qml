import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "qor/Upload.qml"
    step_name: "UPLOAD"
    current_screen: controller.upload_screen
}
