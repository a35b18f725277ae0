import QtQuick 2.15
import "../../../style"
import "../../widgets"
import "../../widgets/text"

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
    TextRegular {
        id: label
        objectName: "row_label"
        x: 20
        width: row.width * 0.52 - 20
        anchors.verticalCenter: parent.verticalCenter
        text: modelData.formatted_label
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        font.pixelSize: Style.dimen.mediumFont + (row.hot ? 1 : 0)
        color: row.hot ? Style.color.highlight_hovered : Style.color.primaryText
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
