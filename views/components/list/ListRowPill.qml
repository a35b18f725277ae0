import QtQuick 2.15
import "../../../style"
import "../../widgets/text"

// The whole row is a pill that toggles the row's value.
FocusScope {
    id: row
    readonly property bool hot: pill.activeFocus || area.containsMouse

    function toggle() {
        if (modelData.enabled) {
            modelData.value = !modelData.value;
        }
    }

    Rectangle {
        id: pill
        objectName: "row_pill"
        anchors.fill: parent
        anchors.margins: 5
        radius: 5
        focus: true
        activeFocusOnTab: true
        color: (modelData.value || !modelData.enabled) ? Style.color.highlight_hovered : "#f5f5f5"
        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true;
                row.toggle();
            }
        }
        TextRegular {
            objectName: "row_label"
            anchors.centerIn: parent
            width: row.width * 0.8
            horizontalAlignment: Text.AlignHCenter
            text: modelData.label + (modelData.enabled ? "" : qsTr(" (required)"))
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            font.pixelSize: Style.dimen.mediumFont + (row.hot ? 2 : 0)
            color: modelData.value ? Style.color.tertiaryBackground : Style.color.primaryText
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            enabled: modelData.enabled
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: row.toggle()
        }
    }
}
