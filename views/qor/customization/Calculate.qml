import QtQuick 2.15
import "../../../style"
import "../../widgets"
import "../../widgets/text"

// The calculation step: a turning ring and a line of text while the corrections are calculated;
// the step moves on by itself when they are done.
FocusScope {
    id: view
    objectName: "calculate_view"
    readonly property string file_name: "qor/customization/Calculate.qml"
    readonly property var current_screen: controller.calculate_screen
    readonly property Item main_button: continue_button

    Row {
        objectName: "calculate_waiting"
        anchors.centerIn: parent
        height: 40
        spacing: 15
        LoadingIndicator {
            objectName: "calculate_indicator"
            anchors.verticalCenter: parent.verticalCenter
            color: Style.color.highlight
            visible: view.current_screen ? view.current_screen.busy : false
        }
        TextRegular {
            objectName: "calculate_text"
            anchors.verticalCenter: parent.verticalCenter
            color: Style.color.secondaryText
            text: qsTr("Please wait while calculating")
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        PrimaryButton {
            objectName: "calculate_cancel"
            model: view.current_screen ? view.current_screen.cancel_button : null
        }
        PrimaryButton {
            id: continue_button
            objectName: "calculate_continue"
            focus: true
            model: view.current_screen ? view.current_screen.continue_button : null
        }
    }
}
