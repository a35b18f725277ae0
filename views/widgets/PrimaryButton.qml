import QtQuick 2.15
import "../../style"
import "text"

// The standard view of a button model: anything with enabled, visible, loading, text and
// invoke_action() will do.
MouseArea {
    id: button
    property var model
    // Runs in place of the model's own action when set.
    property var on_activate: null
    readonly property bool highlighted: activeFocus || containsMouse

    function activate() {
        if (on_activate) {
            on_activate();
        } else {
            model.invoke_action();
        }
    }

    width: 140
    height: 40
    enabled: model ? model.enabled : false
    visible: model ? model.visible : false
    hoverEnabled: true
    activeFocusOnTab: true
    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    onClicked: activate()
    // A hidden button may still hold its scope's focus; it never answers a key.
    Keys.onPressed: {
        if (button.visible && button.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                               || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            button.activate();
        }
    }

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        radius: 3
        color: button.enabled ? Style.color.highlight_hovered
                              : (button.highlighted ? Style.color.active_disabled : Style.color.disabled)
    }
    // Two lines of the font fill more than the height inside the margins; the label is held by
    // its sides only, so that a second line is shown instead of an ellipsis.
    TextRegular {
        objectName: "label"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        text: button.model ? button.model.text : ""
        color: button.enabled ? Style.color.tertiaryBackground : "#777777"
        font.pixelSize: Style.dimen.mediumFont + (button.highlighted ? 1 : 0)
        visible: !(button.model && button.model.loading)
    }
    LoadingIndicator {
        objectName: "busy"
        anchors.centerIn: parent
        width: button.height * 0.7
        height: width
        visible: button.model ? button.model.loading : false
    }
}
