import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "../widgets"
import "../widgets/text"

WindowPopup {
    id: license
    objectName: "license_window"
    width: 565
    height: 400
    visible: back_end_singleton.window_controller.show_license_window

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: license.close()

        Item {
            id: title_row
            width: parent.width
            height: 60
            TextLight {
                objectName: "license_title"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: Style.dimen.largeFont
                text: qsTr("Licensing Information")
            }
            HorizontalDivider {
                anchors.bottom: parent.bottom
            }
        }

        TextRegular {
            id: intro
            anchors.top: title_row.bottom
            anchors.topMargin: 10
            x: 10
            text: qsTr("QOR Talvane makes use of the following licenses:")
        }

        Rectangle {
            objectName: "license_box"
            anchors.top: intro.bottom
            anchors.bottom: close_button.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 10
            color: Style.color.tertiaryBackground
            radius: 5
            clip: true

            ScrollView {
                id: scroll
                anchors.fill: parent
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                TextRegular {
                    objectName: "license_text"
                    x: 10
                    width: scroll.width - 20
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    text: back_end_singleton.window_controller.license_text
                }
            }
        }

        TextRegular {
            objectName: "license_hint"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: close_button.left
            anchors.rightMargin: 10
            anchors.verticalCenter: close_button.verticalCenter
            font.italic: true
            font.pixelSize: Style.dimen.smallFont
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            text: qsTr("See '%1' in the aplication folder for more licensing information").arg("license/third_party_licenses.txt")
        }

        WindowPopupCloseButton {
            id: close_button
            objectName: "license_close"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            close_target: license
            focus: true
        }
    }
}
