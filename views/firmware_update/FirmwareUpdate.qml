import QtQuick 2.15
import Qt.labs.platform 1.1 as Platform
import "../../style"
import "../components/headers"
import "../widgets"
import "../widgets/text"

// Updating the device's firmware from a file: the device, the update's progress, the chosen file
// and Cancel; the file dialog opens when the screen asks for it.
FocusScope {
    id: view
    objectName: "firmware_update_view"
    anchors.fill: parent
    // Which view this is, for those who look at the window from outside.
    readonly property string file_name: "firmware_update/FirmwareUpdate.qml"
    readonly property var current_screen: controller.update_firmware_screen

    Header {
        id: header
        anchors.top: parent.top
        title: qsTr("Firmware Update")
    }

    Device {
        id: device
        objectName: "firmware_update_device"
        device: view.current_screen.device
        show_loading: view.current_screen.busy
        x: (view.width - width) / 2
        y: view.height * 0.45 - height / 2
    }

    TextRegular {
        objectName: "firmware_update_status"
        anchors.top: device.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 30
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: view.current_screen.status_message
    }

    Platform.FileDialog {
        id: file_dialog
        objectName: "firmware_file_dialog"
        title: qsTr("Select the update file for the %1").arg(view.current_screen.device.model_name)
        fileMode: Platform.FileDialog.OpenFile
        folder: back_end_singleton.last_used_file_path
        nameFilters: [qsTr("Firmware update files %1").arg("(*.upd)")]
        visible: view.current_screen.file_dialog_visible
        onAccepted: view.current_screen.set_update_file_path(file)
        onRejected: view.current_screen.file_dialog_closed()
    }

    Rectangle {
        id: footer
        objectName: "firmware_update_footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 60
        color: Style.color.tertiaryBackground
        HorizontalDivider {
            anchors.top: parent.top
        }
        TextRegular {
            objectName: "firmware_update_file"
            anchors.left: parent.left
            anchors.leftMargin: 30
            anchors.right: cancel.left
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            text: view.current_screen.update_file_path
        }
        PrimaryButton {
            id: cancel
            objectName: "firmware_update_cancel"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            model: view.current_screen.cancel_button
        }
    }
}
