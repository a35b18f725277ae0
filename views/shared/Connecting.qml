import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "../components"
import "../components/headers"
import "../widgets"
import "../widgets/text"

// Every mode's connecting step: what the connection is doing, the device's picture, and the
// passcode dialog while the device asks for one.
FocusScope {
    id: view
    objectName: "connecting_view"
    readonly property string file_name: "shared/Connecting.qml"
    readonly property var current_screen: controller.connecting_screen
    readonly property Item main_button: continue_button

    Header {
        id: header
        anchors.top: parent.top
        title: ""
    }

    TextLight {
        id: title
        objectName: "connecting_title"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: header.bottom
        anchors.topMargin: 40
        width: Math.min(implicitWidth, parent.width - 40)
        font.pixelSize: Style.dimen.largeFont
        text: view.current_screen.title
    }
    TextRegular {
        id: message
        objectName: "connecting_message"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: title.bottom
        anchors.topMargin: 10
        width: Math.min(implicitWidth, parent.width - 40)
        font.pixelSize: Style.dimen.smallFont
        color: Style.color.secondaryText
        text: view.current_screen.message
    }
    Device {
        id: picture
        objectName: "connecting_device"
        anchors.centerIn: parent
        width: parent.height * 0.45
        device: controller.device
        show_loading: view.current_screen.busy
    }
    TextRegular {
        objectName: "connecting_error"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: picture.bottom
        anchors.topMargin: 10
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

    // Opened and closed by the screen: a new request after a wrong passcode opens it again.
    Connections {
        target: view.current_screen
        function onNeeds_passcodeChanged() {
            if (view.current_screen.needs_passcode) {
                passcode.open();
            } else {
                passcode.close();
            }
        }
    }
    Component.onCompleted: if (current_screen.needs_passcode) passcode.open()

    Dialog {
        id: passcode
        objectName: "passcode_dialog"
        title: qsTr("Passcode")
        modal: true
        anchors.centerIn: parent
        closePolicy: Popup.NoAutoClose
        onAboutToShow: field.text = ""
        onOpened: field.forceActiveFocus()
        onClosed: field.text = ""

        // The text is taken before the dialog closes, which empties the field.
        function confirm() {
            const typed = field.text;
            passcode.close();
            view.current_screen.try_passcode(typed);
        }
        function dismiss() {
            passcode.close();
            view.current_screen.cancel_button.invoke_action();
        }

        Column {
            spacing: 10
            TextRegular {
                text: qsTr("Please enter your passcode")
            }
            TextField {
                id: field
                objectName: "passcode_field"
                width: 240
                // The passcode never shows on the screen.
                echoMode: TextInput.Password
                maximumLength: view.current_screen.passcode_length
                placeholderText: qsTr("Enter a passcode")
                onAccepted: passcode.confirm()
            }
        }

        footer: DialogButtonBox {
            Button {
                objectName: "passcode_ok"
                text: qsTr("OK")
                onClicked: passcode.confirm()
            }
            Button {
                objectName: "passcode_cancel"
                text: qsTr("Cancel")
                onClicked: passcode.dismiss()
            }
        }
    }
}
