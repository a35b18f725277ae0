import QtQuick 2.15
import QtGraphicalEffects 1.15
import "../../style"

// A square picture button, tinted by its state ("selected" or "unselected"); its user declares
// invoke().
Item {
    id: image_button
    property string img_src
    readonly property bool highlighted: activeFocus || area.containsMouse
    function invoke() {}

    height: parent ? parent.height : 40
    width: height
    activeFocusOnTab: true
    state: "unselected"
    states: [
        State { name: "selected" },
        State { name: "unselected" }
    ]
    Keys.onPressed: {
        if (image_button.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                     || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            image_button.invoke();
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Style.color.tertiaryBackground
        visible: image_button.highlighted
    }
    Image {
        id: picture
        anchors.centerIn: parent
        width: parent.width * (image_button.highlighted ? 0.8 : 0.7)
        height: width
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        source: image_button.img_src
        visible: false
    }
    ColorOverlay {
        anchors.fill: picture
        source: picture
        color: image_button.state === "selected"
               ? (image_button.highlighted ? Style.color.highlight_hovered : Style.color.highlight)
               : (image_button.highlighted ? Style.color.active_disabled : Style.color.disabled)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: image_button.invoke()
    }
}
