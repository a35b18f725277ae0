import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "../components"
import "../components/headers"
import "../components/list"
import "../widgets"
import "../widgets/text"

// The start screen: the ways into the modes on the left, the recently used documents below
// them, a welcome on the right.
FocusScope {
    id: launch
    objectName: "launch_view"
    // The view's path below views/, for tests that ask which view is shown.
    readonly property string file_name: "launch/Launch.qml"
    readonly property var current_screen: back_end_singleton.launch_screen

    // Return presses the first button as soon as the screen is shown, and again once a question
    // over it (the update offer) has been answered.
    readonly property Item main_button: start_button

    Header {
        id: header
        anchors.top: parent.top
        title: ""
    }

    Rectangle {
        id: column
        objectName: "launch_commands"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: 320
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#d9dadf" }
            GradientStop { position: 1.0; color: "#b9bbc2" }
        }

        Column {
            id: commands
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 30
            spacing: 10
            PrimaryButton {
                id: start_button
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
            TextBold {
                objectName: "launch_other_tools"
                topPadding: 10
                font.pixelSize: Style.dimen.smallFont
                color: Style.color.tertiaryBackground
                text: qsTr("Other tools")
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
            anchors.top: commands.bottom
            anchors.topMargin: 30
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 30
            anchors.rightMargin: 30
            anchors.bottomMargin: 30
            color: Style.color.tertiaryBackground
            border.color: Style.color.secondaryBackground

            ListViewFile {
                anchors.fill: parent
                anchors.margins: 5
                model: launch.current_screen.recent_file_list
            }
        }
    }

    Column {
        anchors.top: header.bottom
        anchors.left: column.right
        anchors.right: parent.right
        anchors.topMargin: 25
        anchors.leftMargin: 50
        anchors.rightMargin: 100
        spacing: 20
        TextLight {
            objectName: "launch_welcome"
            width: parent.width
            font.pixelSize: Style.dimen.xLargeFont
            wrapMode: Text.WordWrap
            text: qsTr("Welcome to QOR Talvane")
            MouseArea {
                anchors.fill: parent
                onClicked: launch.current_screen.go_to_developer_state()
            }
        }
        TextRegular {
            objectName: "launch_description"
            width: Math.min(parent.width, 640)
            wrapMode: Text.WordWrap
            color: Style.color.secondaryText
            text: qsTr("This application measures your listening room through a calibrated microphone and sets your audio device up to correct what the room adds to the sound.\n\nStart with a new correction, open a saved one, or choose one of the tools on the left.")
        }
    }
}
