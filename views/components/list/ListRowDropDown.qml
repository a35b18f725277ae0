import QtQuick 2.15
import "../../widgets"

// A label, a drop-down over the row's texts, and the row's tool tip behind the info icon.
FocusScope {
    id: row
    readonly property bool hot: drop_down.activeFocus || area.containsMouse

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: modelData.enabled
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: drop_down.forceActiveFocus()
    }
    RowLabel {
        id: label
        width: row.width * 0.4 - 20
        hot: row.hot
        text: modelData.label
    }
    DropDown {
        id: drop_down
        objectName: "row_drop_down"
        focus: true
        height: 40
        comboBoxModelData: modelData
        anchors.left: label.right
        anchors.right: info.has_tool_tip ? info.left : parent.right
        anchors.rightMargin: info.has_tool_tip ? 10 : 20
        anchors.verticalCenter: parent.verticalCenter
        Keys.onPressed: {
            if (event.key === Qt.Key_I) {
                info.open();
                event.accepted = true;
            } else {
                info.close();
            }
        }
        onActiveFocusChanged: if (!activeFocus && !info.activeFocus) info.close()
    }
    Info {
        id: info
        objectName: "row_info"
        tool_tip_text: modelData.tool_tip
        activeFocusOnTab: has_tool_tip
        height: row.height * 0.4
        width: has_tool_tip ? height : 0
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 20
        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                    || event.key === Qt.Key_Escape) {
                event.accepted = true;
                info.close();
                drop_down.forceActiveFocus();
            }
        }
    }
}
