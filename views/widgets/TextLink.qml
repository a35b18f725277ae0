import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "text"

// A clickable text, with an optional explanation while the mouse is over it; its user declares
// invoke().
TextRegular {
    id: link
    property string hover_text
    readonly property bool highlighted: activeFocus || area.containsMouse
    function invoke() {}

    activeFocusOnTab: true
    color: highlighted ? Style.color.highlight_hovered : Style.color.primaryText
    font.underline: highlighted
    Keys.onPressed: {
        if (link.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                             || event.key === Qt.Key_Enter)) {
            event.accepted = true;
            link.invoke();
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.invoke()
    }
    Popup {
        objectName: "hover_popup"
        y: link.height + 5
        width: 400
        visible: area.containsMouse && link.hover_text !== ""
        closePolicy: Popup.NoAutoClose
        background: Rectangle {
            color: Style.color.tertiaryBackground
            border.color: Style.color.secondaryBackground
            radius: 3
        }
        contentItem: TextRegular {
            text: link.hover_text
            font.pixelSize: Style.dimen.smallFont
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
}
