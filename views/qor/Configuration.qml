import QtQuick 2.15
import "../../style"
import "../components"
import "../components/grid"
import "../widgets"
import "../widgets/text"

// The measurement configuration of a new document: the room cards of the configuration screen,
// and its Continue button. There is no Cancel: the step is left through Continue or the wizard.
FocusScope {
    id: configuration
    objectName: "configuration_view"
    property var current_screen: controller.configuration_screen

    TextBold {
        id: title
        objectName: "configuration_title"
        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        font.pixelSize: Style.dimen.largeFont
        text: qsTr("Configuration")
    }

    Room3DSettingsGrid {
        objectName: "settings_grid_view"
        anchors.top: title.bottom
        anchors.topMargin: 10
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
            objectName: "configuration_continue"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            focus: true
            model: configuration.current_screen ? configuration.current_screen.continue_button : null
        }
    }
}
