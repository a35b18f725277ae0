import QtQuick 2.15
import "../../../style"
import "../../components/grid"
import "../../components/headers"
import "../../widgets"

// The layout the settings steps share: the header, the step's panels between header and footer,
// and a footer with the charts' legend (where the panels have charts) and Continue at the right.
// The step is left through Continue or the wizard's navigation; there is no Cancel.
FocusScope {
    id: step
    // Where the view lies below views/, for those that ask which view is shown.
    property string file_name
    property var current_screen: null
    property alias title: header.title
    // Room pictures instead of charts: no legend.
    property bool room_panels: false
    readonly property Item main_button: continue_button
    anchors.fill: parent

    // Drawn above the panels, so that its pop-ups cover them.
    Header {
        id: header
        z: 1
        anchors.top: parent.top
    }

    SettingsGrid {
        objectName: "settings_grid_view"
        visible: !step.room_panels
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        settingsModel: !step.room_panels && step.current_screen ? step.current_screen.settings : null
    }

    SettingsGrid {
        objectName: "room_grid_view"
        card_file: "Room3DSettingsComponent.qml"
        visible: step.room_panels
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        settingsModel: step.room_panels && step.current_screen ? step.current_screen.settings : null
    }

    Rectangle {
        id: footer
        objectName: "settings_step_footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Style.dimen.footerHeight
        color: Style.color.background
        HorizontalDivider {
            anchors.top: parent.top
        }
        GraphLegend {
            objectName: "settings_step_legend"
            visible: !step.room_panels
            anchors.left: parent.left
            anchors.right: continue_button.left
            anchors.verticalCenter: parent.verticalCenter
            width: undefined
            legend_model: !step.room_panels && step.current_screen ? step.current_screen.legend : null
            background_color: footer.color
        }
        PrimaryButton {
            id: continue_button
            objectName: "settings_step_continue"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            focus: true
            model: step.current_screen ? step.current_screen.continue_button : null
        }
    }
}
