import QtQuick 2.15
import "../../../style"
import "../../components/headers"
import "../../widgets"
import "../../widgets/room"
import "../../widgets/text"

// The measurement step: the responses measured at the current position beside the room with
// the speaker playing, the instruction of the moment below them, and the legend and Continue
// (Start, Pause, Resume) at the bottom.
FocusScope {
    id: view
    objectName: "measure_view"
    readonly property string file_name: "qor/measure/Measure.qml"
    property var current_screen: controller.measurement_screen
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
        title: qsTr("Measure")
    }

    Rectangle {
        id: content
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: status_box.top
        color: Style.color.background

        Graph {
            id: graph_view
            objectName: "measure_graph"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            width: parent.width / 2
            graph: view.current_screen ? view.current_screen.graph : null
            controllable: false
            show_title: true
        }
        Room3D {
            objectName: "measure_room"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            width: parent.width / 2
            room_3d: view.current_screen ? view.current_screen.room_3d : null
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
            objectName: "measure_status"
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            // The status, then the instruction, which in some languages needs two lines of its
            // own; three lines of this size fit the box.
            maximumLineCount: 3
            font.pixelSize: 17
            color: view.current_screen && view.current_screen.has_error ? Style.color.errorText
                                                                         : Style.color.primaryText
            text: view.current_screen
                  ? view.current_screen.status_message + "\n" + view.current_screen.current_message : ""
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
            objectName: "measure_legend"
            anchors.left: parent.left
            anchors.right: continue_button.left
            anchors.verticalCenter: parent.verticalCenter
            width: undefined
            legend_model: view.current_screen ? view.current_screen.legend : null
            background_color: footer.color
        }
        PrimaryButton {
            id: continue_button
            objectName: "measure_continue"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            focus: true
            model: view.current_screen ? view.current_screen.continue_button : null
        }
    }
}
