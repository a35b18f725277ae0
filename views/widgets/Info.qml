import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15
import "../../style"
import "text"

// The info icon with its tool tip; without a text it is neither shown nor enabled.
Item {
    id: info
    property string tool_tip_text
    readonly property bool has_tool_tip: tool_tip_text !== ""
    readonly property bool highlighted: activeFocus || area.containsMouse

    function open() { tip.open(); }
    function close() { tip.close(); }

    width: 20
    height: 20
    visible: has_tool_tip
    enabled: has_tool_tip

    Image {
        id: icon
        anchors.fill: parent
        source: "qrc:/imgs/info.svg"
        sourceSize.width: width
        sourceSize.height: height
        visible: !info.highlighted
    }
    ColorOverlay {
        anchors.fill: icon
        source: icon
        color: Style.color.highlight_hovered
        visible: info.highlighted
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.WhatsThisCursor
        onContainsMouseChanged: containsMouse ? tip.open() : tip.close()
    }
    Popup {
        id: tip
        objectName: "info_popup"
        width: 340
        x: (info.width - width) / 2
        y: info.height + 10
        closePolicy: Popup.NoAutoClose
        enabled: false
        background: Rectangle {
            color: Style.color.tertiaryBackground
            border.color: Style.color.secondaryBackground
            radius: 3
        }
        contentItem: TextRegular {
            text: info.tool_tip_text
            font.pixelSize: Style.dimen.smallFont
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
}
