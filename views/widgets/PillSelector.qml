import QtQuick 2.15
import "../../style"
import "text"

// A pill in state "active", "unavailable" or "completed"; only a completed pill can be chosen,
// through the invoke() that its user declares.
Rectangle {
    id: pill
    property string label_text
    readonly property bool clickable: state === "completed"
    readonly property bool highlighted: activeFocus || area.containsMouse
    function invoke() {}

    width: 120
    height: 40
    radius: 5
    activeFocusOnTab: clickable
    state: "completed"
    states: [
        State { name: "active" },
        State { name: "unavailable" },
        State { name: "completed" }
    ]
    color: state === "active" ? Style.color.highlight_hovered
                              : (state === "unavailable" ? Style.color.tertiaryText : Style.color.secondaryBackground)
    Keys.onPressed: {
        if (pill.enabled && pill.clickable && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                               || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            pill.invoke();
        }
    }

    TextRegular {
        objectName: "label"
        anchors.centerIn: parent
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        text: pill.label_text
        font.bold: pill.state === "active"
        font.pixelSize: Style.dimen.mediumFont + (pill.highlighted ? 1 : 0)
        color: pill.state === "completed" ? (pill.highlighted ? Style.color.highlight_hovered : Style.color.primaryText)
                                          : "white"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: pill.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (pill.clickable) pill.invoke()
    }
}
