import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "../widgets"
import "../components/headers"
import "../components/list"

// The review step's curve viewer: the rows that choose the curves at the left, the chart at the
// right, its legend and Done below. The review view creates it afresh for every opening.
WindowPopup {
    id: curve_viewer
    objectName: "curve_viewer_window"
    property var current_window: back_end_singleton.window_controller.window_curve_viewer

    padding: 0
    visible: current_window.shown
    onVisibleChanged: {
        if (!visible) {
            current_window.hide();
        } else {
            done.forceActiveFocus();
        }
    }
    onOpened: done.forceActiveFocus()

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onUpPressed: chart.panUp()
        Keys.onDownPressed: chart.panDown()
        Keys.onLeftPressed: chart.panLeft()
        Keys.onRightPressed: chart.panRight()

        HeaderWindow {
            id: header
            objectName: "curve_viewer_header"
            title_text: qsTr("Curve Viewer")
            help_window: curve_viewer.current_window
        }

        SplitView {
            id: split
            objectName: "curve_viewer_split"
            anchors.top: header.bottom
            anchors.bottom: footer.top
            width: parent.width
            orientation: Qt.Horizontal
            handle: Rectangle {
                implicitWidth: 4
                color: Style.color.tertiaryBackground
            }

            ListViewDynamic {
                id: rows
                objectName: "curve_viewer_rows"
                SplitView.minimumWidth: 200
                SplitView.preferredWidth: 390
                background_color: Style.color.background
                on_tab_scroll_to_postion: true
                model: curve_viewer.current_window.curve_viewer_settings
            }
            Graph {
                id: chart
                objectName: "curve_viewer_graph"
                SplitView.minimumWidth: 200
                SplitView.preferredWidth: 390
                SplitView.fillWidth: true
                graph: curve_viewer.current_window.graph
                show_title: true
            }
        }

        Rectangle {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            height: Style.dimen.footerHeight
            color: Style.color.background
            HorizontalDivider {
                anchors.top: parent.top
            }
            GraphLegend {
                objectName: "curve_viewer_legend"
                anchors.left: parent.left
                anchors.right: done.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                legend_model: curve_viewer.current_window.legend
            }
            PrimaryButton {
                id: done
                objectName: "curve_viewer_done"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 10
                focus: true
                model: curve_viewer.current_window.done_button
            }
        }
    }
}
