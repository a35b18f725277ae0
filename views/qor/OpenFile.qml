import QtQuick 2.15
import "../../style"
import "../components"
import "../components/headers"
import "../widgets"
import "../widgets/text"

// The opening of a saved document: the device the document names, with a turning ring while
// the document is read and recalculated; the step moves on by itself.
FocusScope {
    id: view
    objectName: "open_file_view"
    readonly property string file_name: "qor/OpenFile.qml"
    readonly property var current_screen: controller.open_file_screen
    readonly property Item main_button: continue_button

    Header {
        id: header
        anchors.top: parent.top
        title: ""
    }

    TextLight {
        id: title
        objectName: "open_file_title"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: header.bottom
        anchors.topMargin: 40
        width: Math.min(implicitWidth, parent.width - 40)
        font.pixelSize: Style.dimen.largeFont
        text: qsTr("Opening File")
    }
    TextRegular {
        objectName: "open_file_message"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: title.bottom
        anchors.topMargin: 10
        width: Math.min(implicitWidth, parent.width - 40)
        font.pixelSize: Style.dimen.smallFont
        color: Style.color.secondaryText
        text: qsTr("Please wait while opening the file")
    }
    Device {
        id: picture
        objectName: "open_file_device"
        anchors.centerIn: parent
        width: parent.height * 0.45
        device: controller.device
        show_loading: view.current_screen.busy
    }
    TextRegular {
        objectName: "open_file_error"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: picture.bottom
        anchors.topMargin: 40
        width: Math.min(implicitWidth, parent.width - 80)
        color: Style.color.errorText
        text: view.current_screen.error_message
    }

    PrimaryButton {
        id: continue_button
        objectName: "step_continue"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        focus: true
        model: view.current_screen.continue_button
    }
    PrimaryButton {
        objectName: "step_cancel"
        anchors.right: continue_button.left
        anchors.bottom: parent.bottom
        anchors.margins: 10
        model: view.current_screen.cancel_button
    }
}
