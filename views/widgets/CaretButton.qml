import QtQuick 2.15
import "../../style"

// A small square button with a downward chevron; its user declares invoke().
Rectangle {
    id: caret
    readonly property bool highlighted: activeFocus || area.containsMouse
    function invoke() {}

    width: 28
    height: 28
    radius: 5
    activeFocusOnTab: true
    color: highlighted ? Style.color.secondaryBackground : Style.color.tertiaryBackground
    Keys.onPressed: {
        if (caret.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                              || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            caret.invoke();
        }
    }

    Chevron {
        anchors.centerIn: parent
        width: parent.width * 0.6
        height: parent.height * 0.6
        color: caret.enabled ? Style.color.highlight_hovered
                             : (caret.highlighted ? Style.color.active_disabled : Style.color.disabled)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: caret.invoke()
    }
}
