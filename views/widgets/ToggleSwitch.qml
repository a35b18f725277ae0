import QtQuick 2.15
import "../../style"

// A switch over any object with value, enabled and visible (a settings row).
Item {
    id: toggle
    property var toggleSwitchModelData
    readonly property bool on: toggleSwitchModelData ? toggleSwitchModelData.value : false
    readonly property bool highlighted: activeFocus || area.containsMouse

    function flip() {
        if (toggle.enabled && toggleSwitchModelData) {
            toggleSwitchModelData.value = !toggleSwitchModelData.value;
        }
    }

    width: 60
    height: 40
    enabled: toggleSwitchModelData ? toggleSwitchModelData.enabled : false
    visible: toggleSwitchModelData ? toggleSwitchModelData.visible : false
    activeFocusOnTab: true
    scale: highlighted ? 1.05 : 1.0
    onOnChanged: track.requestPaint()
    onEnabledChanged: track.requestPaint()
    Keys.onPressed: {
        if (toggle.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                               || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            toggle.flip();
        }
    }

    Canvas {
        id: track
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d");
            ctx.reset();
            var r = height / 2;
            var inset = height * 0.08;
            var knob = r - inset;
            var knob_x = toggle.on ? width - r : r;
            function pill(x0, x1, radius, cy) {
                ctx.beginPath();
                ctx.arc(x0, cy, radius, Math.PI / 2, 3 * Math.PI / 2);
                ctx.lineTo(x1, cy - radius);
                ctx.arc(x1, cy, radius, 3 * Math.PI / 2, Math.PI / 2);
                ctx.closePath();
                ctx.fill();
            }
            ctx.fillStyle = toggle.enabled ? Style.color.control : Style.color.disabled;
            pill(r, width - r, r, r);
            if (knob_x < width - r) {
                ctx.fillStyle = Style.color.background;
                pill(knob_x, width - r, r - inset, r);
            }
            ctx.fillStyle = "white";
            ctx.beginPath();
            ctx.arc(knob_x, r, knob, 0, 2 * Math.PI);
            ctx.fill();
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: toggle.flip()
    }
}
