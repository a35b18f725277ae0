import QtQuick 2.15
import "../../../style"
import "../../widgets/text"

// A sub-step of the step bar: a block with the label and a point to the right, in state
// "active", "completed" (clickable) or "unavailable".
FocusScope {
    id: arrow
    property string label_text
    readonly property bool clickable: state === "completed"
    readonly property bool highlighted: activeFocus || area.containsMouse
    readonly property int tip: 30
    readonly property color fill: state === "active" ? Style.color.highlight_hovered
                                  : (state === "unavailable" ? Style.color.secondaryText : Style.color.highlight)
    function invoke() {}

    width: 235
    height: parent ? parent.height : 45
    activeFocusOnTab: clickable
    state: "unavailable"
    states: [
        State { name: "active" },
        State { name: "unavailable" },
        State { name: "completed" }
    ]
    Keys.onPressed: {
        if (arrow.clickable && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            arrow.invoke();
        }
    }

    Canvas {
        id: shape
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d");
            ctx.reset();
            ctx.beginPath();
            ctx.moveTo(1, 1);
            ctx.lineTo(width - arrow.tip, 1);
            ctx.lineTo(width - 1, height / 2);
            ctx.lineTo(width - arrow.tip, height - 1);
            ctx.lineTo(1, height - 1);
            ctx.closePath();
            ctx.fillStyle = arrow.fill;
            ctx.fill();
            ctx.lineWidth = 2;
            ctx.strokeStyle = Style.color.tertiaryBackground;
            ctx.stroke();
        }
    }
    onFillChanged: shape.requestPaint()
    onWidthChanged: shape.requestPaint()
    onHeightChanged: shape.requestPaint()

    TextRegular {
        objectName: "label"
        x: arrow.tip
        width: arrow.width - 2 * arrow.tip
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: arrow.label_text
        font.pixelSize: Style.dimen.mediumFont + (arrow.highlighted ? 1 : 0)
        color: Style.color.tertiaryBackground
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: arrow.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (arrow.clickable) arrow.invoke()
    }
}
