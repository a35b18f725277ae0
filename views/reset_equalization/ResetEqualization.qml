import QtQuick 2.15
import "../../style"
import "../components/headers"
import "../widgets"
import "../widgets/text"

// Removing every correction from the device: the device, what is happening to it, and Cancel.
FocusScope {
    id: view
    objectName: "reset_equalization_view"
    anchors.fill: parent
    // Which view this is, for those who look at the window from outside.
    readonly property string file_name: "reset_equalization/ResetEqualization.qml"
    readonly property var current_screen: controller.reset_equalization_screen

    Header {
        id: header
        anchors.top: parent.top
        title: qsTr("Reset Equalization")
    }

    Device {
        id: device
        objectName: "reset_equalization_device"
        device: view.current_screen.device
        show_loading: view.current_screen.busy
        x: (view.width - width) / 2
        y: view.height * 0.45 - height / 2
    }

    TextRegular {
        objectName: "reset_equalization_status"
        anchors.top: device.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 30
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: view.current_screen.status_message
    }

    Rectangle {
        id: footer
        objectName: "reset_equalization_footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 60
        color: Style.color.tertiaryBackground
        HorizontalDivider {
            anchors.top: parent.top
        }
        PrimaryButton {
            objectName: "reset_equalization_cancel"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            model: view.current_screen.cancel_button
        }
    }
}
