import QtQuick 2.15
import "../../../style"
import "../../widgets/text"

// A main step of the step bar: its number in a circle and its label, in state "active",
// "completed" (may be entered: clickable) or "unavailable".
FocusScope {
    id: element
    property int number: 1
    property string label_text
    // Moves the label off the centre line, to make room for a mark under it.
    property real label_offset: 0
    readonly property bool clickable: state === "completed"
    readonly property bool highlighted: activeFocus || area.containsMouse
    // Declared by the user: what a click does.
    function invoke() {}

    width: 190
    height: parent ? parent.height : 70
    activeFocusOnTab: clickable
    state: "unavailable"
    states: [
        State { name: "active" },
        State { name: "unavailable" },
        State { name: "completed" }
    ]
    readonly property color accent: state === "active" ? Style.color.highlight_hovered
                                    : (state === "unavailable" ? Style.color.secondaryText
                                       : (highlighted ? Style.color.highlight_hovered : Style.color.primaryText))

    Keys.onPressed: {
        if (element.clickable && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                  || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            element.invoke();
        }
    }

    Rectangle {
        id: circle
        objectName: "circle"
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        width: element.height * 0.55
        height: width
        radius: width / 2
        color: element.state === "active" ? Style.color.highlight_hovered : "transparent"
        border.width: 1
        border.color: element.state === "completed" ? Style.color.primaryText : element.accent
        TextLight {
            anchors.centerIn: parent
            text: element.number
            font.pixelSize: 18
            color: element.state === "active" ? Style.color.tertiaryBackground : element.accent
        }
    }
    TextLight {
        objectName: "label"
        anchors.left: circle.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: element.label_offset
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        text: element.label_text
        font.pixelSize: (element.highlighted || element.state === "active") ? 16 : 15
        color: element.accent
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: element.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (element.clickable) element.invoke()
    }
}
