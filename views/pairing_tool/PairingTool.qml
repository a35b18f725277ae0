import QtQuick 2.15
import "../../style"
import "../components/grid"
import "../components/headers"
import "../widgets"

// The paired speakers as room cards, with Play ID Tone and Apply Changes.
FocusScope {
    id: view
    objectName: "pairing_tool_view"
    anchors.fill: parent
    // Which view this is, for those who look at the window from outside.
    readonly property string file_name: "pairing_tool/PairingTool.qml"
    readonly property var current_screen: controller.pairing_tool_screen

    // Drawn above the cards, so that its pop-ups cover them.
    Header {
        id: header
        z: 1
        anchors.top: parent.top
        title: qsTr("Pairing Tool")
    }

    SettingsGrid {
        objectName: "settings_grid_view"
        card_file: "Room3DSettingsComponent.qml"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        settingsModel: view.current_screen ? view.current_screen.settings : null
    }

    Rectangle {
        id: footer
        objectName: "pairing_tool_footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Style.dimen.footerHeight
        color: Style.color.tertiaryBackground
        HorizontalDivider {
            anchors.top: parent.top
        }
        PrimaryButton {
            id: apply
            objectName: "pairing_tool_apply"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            focus: true
            model: view.current_screen.apply_changes_button
        }
        PrimaryButton {
            objectName: "pairing_tool_play_tone"
            anchors.right: apply.left
            anchors.bottom: parent.bottom
            anchors.margins: 10
            model: view.current_screen.play_tone_button
        }
    }
}
