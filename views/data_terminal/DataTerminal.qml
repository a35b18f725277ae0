import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "../components/headers"
import "../widgets"
import "../widgets/text"

// A raw text terminal on the device: a command line, and everything the device has sent.
Page {
    id: view
    objectName: "data_terminal_view"
    anchors.fill: parent
    // Which view this is, for those who look at the window from outside.
    readonly property string file_name: "data_terminal/DataTerminal.qml"
    readonly property var current_screen: controller.data_terminal_screen
    background: Rectangle {
        color: Style.color.background
    }

    header: Header {
        title: qsTr("Data Terminal")
    }

    Item {
        id: body
        anchors.fill: parent

        Row {
            id: command_row
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            height: 60
            spacing: 10
            TextFieldRegular {
                id: command_field
                objectName: "data_terminal_command"
                anchors.verticalCenter: parent.verticalCenter
                width: command_row.width - send.width - clear.width - 2 * command_row.spacing
                height: 40
                focus: true
                text: view.current_screen.command_text
                onTextChanged: {
                    if (text !== view.current_screen.command_text) {
                        view.current_screen.command_text = text;
                    }
                }
                onAccepted: view.current_screen.send_command()
            }
            PrimaryButton {
                id: send
                objectName: "data_terminal_send"
                anchors.verticalCenter: parent.verticalCenter
                model: view.current_screen.send_command_button
            }
            PrimaryButton {
                id: clear
                objectName: "data_terminal_clear"
                anchors.verticalCenter: parent.verticalCenter
                model: view.current_screen.clear_button
            }
        }

        TextRegular {
            objectName: "data_terminal_received"
            anchors.top: command_row.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            verticalAlignment: Text.AlignBottom
            wrapMode: Text.WrapAnywhere
            elide: Text.ElideNone
            clip: true
            textFormat: Text.PlainText
            font.pixelSize: Style.dimen.mediumFont
            color: Style.color.primaryText
            text: view.current_screen.rx_text
        }

        Rectangle {
            objectName: "data_terminal_busy"
            anchors.fill: parent
            visible: view.current_screen.busy
            color: "white"
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
            }
            LoadingIndicator {
                anchors.centerIn: parent
                width: 80
                height: 80
                color: Style.color.highlight
            }
        }
    }

    footer: Rectangle {
        objectName: "data_terminal_footer"
        height: Style.dimen.footerHeight
        color: Style.color.tertiaryBackground
        HorizontalDivider {
            anchors.top: parent.top
        }
        PrimaryButton {
            objectName: "data_terminal_back"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            model: view.current_screen.disconnect_button
        }
    }
}
