import QtQuick 2.15
import "../../../style"
import "../../components/headers"
import "../../widgets"
import "../../widgets/text"

// The phase adjust step: the chart's explanation over the sums measured at each trial phase,
// the status of the run below them, and the legend, Cancel and Continue (Start, Pause, Resume)
// at the bottom.
FocusScope {
    id: view
    objectName: "phase_adjust_view"
    readonly property string file_name: "qor/summary/PhaseAdjust.qml"
    property var current_screen: controller.phase_adjust_screen
    readonly property Item main_button: continue_button

    Keys.onPressed: {
        if (!view.enabled) return;
        switch (event.key) {
        case Qt.Key_Up: graph_view.panUp(); break;
        case Qt.Key_Down: graph_view.panDown(); break;
        case Qt.Key_Left: graph_view.panLeft(); break;
        case Qt.Key_Right: graph_view.panRight(); break;
        default: return;
        }
        event.accepted = true;
    }

    Header {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Automatic Phase Adjustment")
    }

    Rectangle {
        id: content
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: status_box.top
        color: Style.color.background

        TextRegular {
            id: chart_title
            objectName: "phase_adjust_title"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 10
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.current_screen && view.current_screen.graph ? view.current_screen.graph.title : ""
        }
        Graph {
            id: graph_view
            objectName: "phase_adjust_graph"
            anchors.top: chart_title.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            graph: view.current_screen ? view.current_screen.graph : null
            controllable: false
            show_title: false
        }
    }

    Rectangle {
        id: status_box
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        height: 70
        color: Style.color.secondaryBackground
        TextRegular {
            objectName: "phase_adjust_status"
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            font.pixelSize: 17
            color: view.current_screen && view.current_screen.has_error ? Style.color.errorText
                                                                         : Style.color.primaryText
            text: view.current_screen ? view.current_screen.status_message : ""
        }
    }

    Rectangle {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Style.dimen.footerHeight
        color: Style.color.background
        HorizontalDivider {
            anchors.top: parent.top
        }
        GraphLegend {
            objectName: "phase_adjust_legend"
            anchors.left: parent.left
            anchors.right: cancel_button.left
            anchors.verticalCenter: parent.verticalCenter
            width: undefined
            legend_model: view.current_screen ? view.current_screen.legend : null
            background_color: footer.color
        }
        PrimaryButton {
            id: cancel_button
            objectName: "phase_adjust_cancel"
            anchors.right: continue_button.left
            anchors.bottom: parent.bottom
            anchors.margins: 10
            model: view.current_screen ? view.current_screen.cancel_button : null
        }
        PrimaryButton {
            id: continue_button
            objectName: "phase_adjust_continue"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            focus: true
            model: view.current_screen ? view.current_screen.continue_button : null
        }
    }
}
