import QtQuick 2.15
import "../../style"
import "text"

// "+" in state "zoom_in", "-" in state "zoom_out"; its user declares invoke().
Rectangle {
    id: zoom
    readonly property bool highlighted: activeFocus || area.containsMouse
    function invoke() {}

    width: 28
    height: 28
    radius: 5
    border.width: 1
    border.color: Style.color.secondaryBackground
    activeFocusOnTab: true
    color: highlighted ? Style.color.highlight_hovered : Style.color.tertiaryBackground
    state: "zoom_in"
    states: [
        State { name: "zoom_in" },
        State { name: "zoom_out" }
    ]
    Keys.onPressed: {
        if (zoom.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                             || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            zoom.invoke();
        }
    }

    TextRegular {
        anchors.centerIn: parent
        text: zoom.state === "zoom_out" ? "-" : "+"
        color: zoom.highlighted ? Style.color.secondaryBackground : Style.color.primaryText
        font.pixelSize: Style.dimen.mediumFont + (zoom.highlighted ? 6 : 4)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: zoom.invoke()
    }
}
