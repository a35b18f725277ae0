import QtQuick 2.15
import "../../widgets"

// The label with its value, and a slider over the value (or over the index of a text list).
FocusScope {
    id: row
    readonly property bool hot: slider.activeFocus || area.containsMouse

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: modelData.enabled
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: slider.forceActiveFocus()
    }
    RowLabel {
        id: label
        width: row.width * 0.52 - 20
        hot: row.hot
        text: modelData.formatted_label
    }
    Slider {
        id: slider
        objectName: "row_slider"
        focus: true
        anchors.left: label.right
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
    }
}
