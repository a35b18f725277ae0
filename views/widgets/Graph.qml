import QtQuick 2.15
import QtCharts 2.15
import "../../style"

// A frequency-response chart driven by its native chart object (`graph`): the object gets the
// chart and its axes on completion and adds, replaces and removes the series itself.
Item {
    id: root
    property var graph
    // For the users of the chart; the mouse handling below does not depend on it.
    property bool controllable: true
    property bool show_title: true
    // False while the chart is far out of view: the view keeps its series and axes but lays them
    // out on a single pixel, so that it holds no picture of itself (an image and a texture of
    // its whole size) until it is shown again.
    property bool drawn: true
    // For the users that read the axes back, such as the window tests.
    readonly property var chart_axes: ({ "x_axis": x_axis, "y_axis": y_axis, "secondary_axis": secondary_axis })

    clip: true

    function panUp() { if (graph) graph.panUp(height / 10); }
    function panDown() { if (graph) graph.panDown(height / 10); }
    function panLeft() { if (graph) graph.panLeft(width / 10); }
    function panRight() { if (graph) graph.panRight(width / 10); }

    FontLoader {
        id: regular_font
        source: "qrc:/fonts/Regular.otf"
    }

    ChartView {
        id: chart
        objectName: "chart_view"
        anchors.top: parent.top
        anchors.left: parent.left
        width: root.drawn ? root.width : 1
        height: root.drawn ? root.height : 1
        antialiasing: true
        backgroundColor: "#00000000"
        margins.top: 0
        margins.bottom: 0
        margins.left: 0
        margins.right: 0
        legend.visible: false
        title: root.show_title && root.graph ? root.graph.title : ""
        titleFont.family: regular_font.name
        titleFont.pixelSize: Style.dimen.mediumFont
        titleColor: Style.color.primaryText

        CategoryAxis {
            id: x_axis
            objectName: "x_axis"
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            gridVisible: true
            lineVisible: true
            labelsFont.family: regular_font.name
            labelsFont.pixelSize: Style.dimen.xSmallFont
            labelsColor: Style.color.primaryText
            titleText: root.graph ? root.graph.x_axis_title : ""
            titleFont.family: regular_font.name
            titleFont.pixelSize: Style.dimen.smallFont
            titleBrush: Style.color.primaryText
            min: 1.1760912590556813
            max: 4.301029995663981
        }
        CategoryAxis {
            id: y_axis
            objectName: "y_axis"
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            gridVisible: true
            lineVisible: true
            labelsFont.family: regular_font.name
            labelsFont.pixelSize: Style.dimen.xSmallFont
            labelsColor: Style.color.primaryText
            titleText: root.graph ? root.graph.y_axis_title : ""
            titleFont.family: regular_font.name
            titleFont.pixelSize: Style.dimen.smallFont
            titleBrush: Style.color.primaryText
            min: 40
            max: 90
        }
        CategoryAxis {
            id: secondary_axis
            objectName: "secondary_axis"
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            gridVisible: false
            lineVisible: true
            labelsFont.family: regular_font.name
            labelsFont.pixelSize: Style.dimen.xSmallFont
            labelsColor: Style.color.primaryText
            min: -10
            max: 40
            startValue: -10
            visible: false
        }
        // They only attach the axes to the chart, the secondary one on the right.
        LineSeries {
            visible: false
            axisX: x_axis
            axisY: y_axis
        }
        LineSeries {
            visible: false
            axisX: x_axis
            axisYRight: secondary_axis
        }
    }

    Component.onCompleted: {
        chart.legend.visible = false;
        if (graph) graph.setup(chart, x_axis, y_axis, secondary_axis);
    }
    Component.onDestruction: {
        if (graph) graph.setup(null, null, null, null);
    }

    Timer {
        id: drag_timer
        property real drag_x: 0
        property real drag_y: 0
        interval: 1000 / 15
        repeat: false
        triggeredOnStart: true
        onTriggered: {
            if (root.graph) {
                root.graph.onMouseXChanged(drag_x);
                root.graph.onMouseYChanged(drag_y);
            }
        }
    }

    MouseArea {
        id: area
        objectName: "graph_mouse_area"
        property bool left_held: false
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        preventStealing: true
        onWheel: {
            if (root.graph) {
                if (wheel.angleDelta.y > 0) root.graph.zoom_in(); else root.graph.zoom_out();
            }
            wheel.accepted = true;
        }
        onPressed: {
            if (root.graph) root.graph.setMousePoint(mouse.x, mouse.y);
            left_held = mouse.button === Qt.LeftButton;
        }
        onPositionChanged: {
            if (!left_held) return;
            drag_timer.drag_x = mouse.x;
            drag_timer.drag_y = mouse.y;
            drag_timer.start();
        }
        onReleased: left_held = false
        onClicked: {
            if (mouse.button === Qt.RightButton && root.graph) root.graph.reset_graph();
        }
    }
}
