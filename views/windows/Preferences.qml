import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "../widgets"
import "../widgets/text"
import "../components/list"

// Edits in the rows change the settings in memory at once; closing the window, by any means,
// writes them.
WindowPopup {
    id: preferences
    objectName: "preferences_window"
    width: 565
    height: settings_list.height + 40 + 60 + close_button.height + 40
    visible: back_end_singleton.window_controller.show_preferences
    onClosed: back_end_singleton.submit_application_settings()

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: preferences.close()

        Item {
            id: title_row
            width: parent.width
            height: 60
            TextLight {
                objectName: "preferences_title"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: Style.dimen.largeFont
                text: qsTr("Preferences")
            }
            HorizontalDivider {
                anchors.bottom: parent.bottom
            }
        }

        Item {
            id: status_line
            anchors.top: title_row.bottom
            width: parent.width
            height: 40
            TextRegular {
                objectName: "preferences_status"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                color: Style.color.secondaryText
                font.pixelSize: Style.dimen.smallFont
                text: qsTr("Changes will take effect after application restart")
            }
        }

        ListViewDynamic {
            id: settings_list
            objectName: "preferences_list"
            anchors.top: status_line.bottom
            width: parent.width
            height: Style.dimen.rowHeight * count
            background_color: Style.color.background
            model: back_end_singleton.application_settings
        }

        WindowPopupCloseButton {
            id: close_button
            objectName: "preferences_close"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            close_target: preferences
            focus: true
        }
    }
}
