import QtQuick 2.15
import "../../style"
import "../components/headers"
import "../widgets"
import "../widgets/text"

// One speaker's response, live, with pinned snapshots to compare it against.
FocusScope {
    id: view
    objectName: "quick_measure_view"
    anchors.fill: parent
    // Which view this is, for those who look at the window from outside.
    readonly property string file_name: "quick_measure/QuickMeasure.qml"
    readonly property var current_screen: controller.quick_measure_screen
    readonly property bool busy: current_screen.busy

    Header {
        id: header
        anchors.top: parent.top
        title: qsTr("Quick Measure")
    }

    Device {
        objectName: "quick_measure_device"
        visible: view.busy
        device: controller.device
        show_loading: view.busy
        x: (view.width - width) / 2
        y: view.height * 0.45 - height / 2
    }

    Graph {
        id: chart
        objectName: "quick_measure_graph"
        visible: !view.busy
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: snapshot_bar.top
        graph: view.current_screen.graph
        controllable: false
        show_title: false
    }

    Keys.onUpPressed: chart.panUp()
    Keys.onDownPressed: chart.panDown()
    Keys.onLeftPressed: chart.panLeft()
    Keys.onRightPressed: chart.panRight()

    Item {
        id: snapshot_bar
        objectName: "quick_measure_snapshot_bar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        height: Style.dimen.footerHeight
        Row {
            id: snapshot_buttons
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            PrimaryButton {
                objectName: "quick_measure_pin"
                width: 130
                model: view.current_screen.pin_button
            }
            PrimaryButton {
                objectName: "quick_measure_clear_snapshot"
                width: 130
                model: view.current_screen.clear_snapshot_button
            }
        }
        GraphLegend {
            objectName: "quick_measure_legend"
            anchors.left: snapshot_buttons.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - snapshot_buttons.width - 10
            legend_model: view.current_screen.legend
        }
    }

    Rectangle {
        id: footer
        objectName: "quick_measure_footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 60
        color: Style.color.tertiaryBackground
        HorizontalDivider {
            anchors.top: parent.top
        }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            DropDown {
                objectName: "quick_measure_profile"
                width: 150
                comboBoxModelData: view.current_screen.profile
            }
            DropDown {
                objectName: "quick_measure_speaker"
                width: 150
                comboBoxModelData: view.current_screen.speaker
            }
            TextRegular {
                objectName: "quick_measure_processing_label"
                anchors.verticalCenter: parent.verticalCenter
                visible: view.current_screen.apply_processing.visible
                text: qsTr("Apply Processing")
            }
            ToggleSwitch {
                objectName: "quick_measure_processing"
                anchors.verticalCenter: parent.verticalCenter
                toggleSwitchModelData: view.current_screen.apply_processing
            }
            TextRegular {
                objectName: "quick_measure_level"
                anchors.verticalCenter: parent.verticalCenter
                visible: view.current_screen.sensitivity > 0
                text: qsTr("Level: %1 db SPL").arg(view.current_screen.sensitivity.toFixed(2))
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            PrimaryButton {
                objectName: "quick_measure_stop"
                width: 130
                model: view.current_screen.stop_button
            }
            PrimaryButton {
                objectName: "quick_measure_start"
                width: 130
                focus: true
                model: view.current_screen.start_button
            }
        }
    }
}
