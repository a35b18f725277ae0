import QtQuick 2.15
import "../../widgets"

// A label and a switch, with the row's tool tip behind the info icon.
FocusScope {
    id: row
    readonly property bool hot: toggle.activeFocus || area.containsMouse

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: modelData.enabled
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: toggle.flip()
    }
    RowLabel {
        width: row.width * 0.72 - 20
        hot: row.hot
        text: modelData.label
    }
    ToggleSwitch {
        id: toggle
        objectName: "row_switch"
        focus: true
        toggleSwitchModelData: modelData
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: info.has_tool_tip ? info.left : parent.right
        anchors.rightMargin: info.has_tool_tip ? 10 : 20
        Keys.onPressed: {
            if (event.key === Qt.Key_I) {
                info.open();
                event.accepted = true;
            } else {
                info.close();
            }
        }
        onActiveFocusChanged: if (!activeFocus) info.close()
    }
    Info {
        id: info
        objectName: "row_info"
        tool_tip_text: modelData.tool_tip
        height: row.height * 0.4
        width: has_tool_tip ? height : 0
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 20
    }
}
