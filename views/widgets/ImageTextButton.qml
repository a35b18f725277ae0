import QtQuick 2.15
import "../../style"
import "text"

// A picture above a short title; its user declares invoke().
Rectangle {
    id: image_text_button
    property string title
    property string img_src
    readonly property bool highlighted: activeFocus || area.containsMouse
    function invoke() {}

    width: label.width + 20
    height: 60
    activeFocusOnTab: true
    color: highlighted ? Style.color.highlight_hovered : Style.color.background
    Keys.onPressed: {
        if (image_text_button.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                          || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            image_text_button.invoke();
        }
    }

    Image {
        anchors.top: parent.top
        anchors.topMargin: 5
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: parent.height / 2 - 5
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        source: image_text_button.img_src
    }
    TextRegular {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height / 2 + (parent.height / 2 - height) / 2
        text: image_text_button.title
        font.pixelSize: Style.dimen.xSmallFont
        color: image_text_button.highlighted ? Style.color.tertiaryBackground : Style.color.secondaryText
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: image_text_button.invoke()
    }
}
