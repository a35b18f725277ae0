import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "../components"
import "../widgets"
import "../widgets/text"

// Stands in for the launch view: the ways into the modes and the recent documents.
PlaceholderView {
    id: launch
    file_name: "launch/Launch.qml"
    step_name: "LAUNCH"
    current_screen: back_end_singleton.launch_screen

    Column {
        id: commands
        objectName: "launch_commands"
        width: 320
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 10
        PrimaryButton {
            objectName: "launch_start"
            width: parent.width
            focus: true
            model: launch.current_screen.start_button
        }
        // The open button has no action of its own: it opens the window's Open dialog.
        PrimaryButton {
            objectName: "launch_open"
            width: parent.width
            model: launch.current_screen.open_button
            onClicked: open_dialog.open()
        }
        PrimaryButton {
            objectName: "launch_quick_measure"
            width: parent.width
            model: launch.current_screen.quick_measure_button
        }
        PrimaryButton {
            objectName: "launch_reset_equalization"
            width: parent.width
            model: launch.current_screen.reset_equalization_button
        }
        PrimaryButton {
            objectName: "launch_pairing_tool"
            width: parent.width
            model: launch.current_screen.pairing_tool_button
        }
        PrimaryButton {
            objectName: "launch_firmware_update"
            width: parent.width
            model: launch.current_screen.firmware_update_button
        }
    }

    Rectangle {
        anchors.left: commands.right
        anchors.leftMargin: 30
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: Style.color.tertiaryBackground
        border.color: Style.color.secondaryBackground

        ListView {
            id: recent
            objectName: "launch_recent_files"
            anchors.fill: parent
            anchors.margins: 5
            clip: true
            activeFocusOnTab: true
            model: launch.current_screen.recent_file_list
            delegate: Item {
                objectName: "recent_file_row"
                readonly property string file_path: modelData.file_path
                width: recent.width
                height: 50
                MouseArea {
                    anchors.fill: parent
                    onClicked: back_end_singleton.go_to_open_file(modelData.file_path)
                }
                TextRegular {
                    x: 20
                    y: 7
                    width: parent.width - 80
                    text: modelData.file_name + " " + Qt.formatDateTime(modelData.date_time, "(yy/MM/dd hh:mm:ss)")
                }
                TextRegular {
                    x: 20
                    y: 27
                    width: parent.width - 80
                    font.pixelSize: Style.dimen.xSmallFont
                    color: Style.color.secondaryText
                    text: modelData.file_path
                }
                TextRegular {
                    objectName: "recent_file_remove"
                    anchors.right: parent.right
                    anchors.rightMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    text: "X"
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        onClicked: back_end_singleton.go_remove_recent_file(modelData.file_path)
                    }
                }
                HorizontalDivider {
                    anchors.bottom: parent.bottom
                }
            }
            TextRegular {
                anchors.centerIn: parent
                visible: recent.count === 0
                font.pixelSize: Style.dimen.xSmallFont
                text: qsTr("No recent files")
            }
        }
    }
}
