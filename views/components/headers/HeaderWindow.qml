import QtQuick 2.15
import "../../../style"
import "../../widgets"
import "../../widgets/text"

// The header of an auxiliary window: its title and Help, which asks the window's model
// (`current_window`, or `help_window` when set) for its help.
Item {
    id: window_header
    objectName: "header_window"
    property string title_text
    property var help_window: typeof current_window !== "undefined" ? current_window : null

    width: parent ? parent.width : 0
    height: 70

    TextLight {
        objectName: "header_window_title"
        anchors.left: parent.left
        anchors.leftMargin: 15
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: help_button.left
        font.pixelSize: Style.dimen.largeFont
        text: window_header.title_text
    }
    HeaderHelpButton {
        id: help_button
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: divider.top
        target: window_header.help_window
    }
    HorizontalDivider {
        id: divider
        anchors.bottom: parent.bottom
    }
}
