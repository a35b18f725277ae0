import QtQuick 2.15
import "../../style"
import "../components"
import "../components/grid"
import "../components/headers"
import "../widgets"

// The measurement configuration of a new document: the room cards of the configuration screen,
// and its Continue button. There is no Cancel: the step is left through Continue or the wizard.
FocusScope {
    id: configuration
    objectName: "configuration_view"
    // Where the view lies below views/, for those that ask which view is shown.
    readonly property string file_name: "qor/Configuration.qml"
    property var current_screen: controller.configuration_screen
    // Return goes on at once, ahead of the cards' many controls.
    readonly property Item main_button: continue_button
    anchors.fill: parent

    // Drawn above everything else, so that its pop-ups cover the cards.
    Header {
        id: header
        z: 1
        anchors.top: parent.top
        title: qsTr("Configuration")
    }

    SettingsGrid {
        objectName: "settings_grid_view"
        card_file: "Room3DSettingsComponent.qml"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        settingsModel: configuration.current_screen ? configuration.current_screen.settings : null
    }

    Item {
        id: footer
        objectName: "configuration_footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Style.dimen.footerHeight
        HorizontalDivider {
            anchors.top: parent.top
        }
        PrimaryButton {
            id: continue_button
            objectName: "configuration_continue"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            focus: true
            model: configuration.current_screen ? configuration.current_screen.continue_button : null
        }
    }
}
