import QtQuick 2.15
import "../../../style"
import "../../components/grid"
import "../../components/headers"
import "../../widgets"

// The measurements just taken, one card per listening position, and "Remeasure" for the ticked
// ones. There is neither Continue nor Cancel: the step is left through the wizard's navigation,
// which sends nothing back to be measured.
FocusScope {
    id: view
    objectName: "measurement_review_view"
    readonly property string file_name: "qor/measure/MeasurementReview.qml"
    property var current_screen: controller.measurement_review_screen
    readonly property Item main_button: remeasure
    anchors.fill: parent

    // Drawn above the grid, so that its pop-ups cover the cards.
    Header {
        id: header
        z: 1
        anchors.top: parent.top
        title: qsTr("Measurement Review")
    }

    SettingsGrid {
        objectName: "settings_grid_view"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        settingsModel: view.current_screen ? view.current_screen.settings : null
    }

    Rectangle {
        id: footer
        objectName: "measurement_review_footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Style.dimen.footerHeight
        color: Style.color.background
        HorizontalDivider {
            anchors.top: parent.top
        }
        GraphLegend {
            objectName: "measurement_review_legend"
            anchors.left: parent.left
            anchors.right: remeasure.left
            anchors.verticalCenter: parent.verticalCenter
            width: undefined
            legend_model: view.current_screen ? view.current_screen.legend : null
            background_color: footer.color
        }
        PrimaryButton {
            id: remeasure
            objectName: "measurement_review_remeasure"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            focus: true
            model: view.current_screen ? view.current_screen.remeasure_button : null
        }
    }
}
