import QtQuick 2.15
import "../../../style"
import "../../widgets"
import "../../widgets/text"

// A row of profiles or measurements to choose from; shown only while there is a choice.
Item {
    id: row
    property var elements: []
    property string instruction
    readonly property bool shown: elements && elements.length > 1

    visible: shown
    height: shown ? 45 : 0
    width: parent ? parent.width : 0

    TextLight {
        id: instruction_text
        objectName: "header_pill_instruction"
        x: 35
        width: 205
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        font.pixelSize: Style.dimen.mediumFont
        text: row.instruction
    }
    ListView {
        id: list
        anchors.left: instruction_text.right
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height * 0.73
        orientation: ListView.Horizontal
        interactive: false
        spacing: 10
        model: row.elements
        keyNavigationEnabled: true
        focus: true
        delegate: PillSelector {
            objectName: "header_pill_" + index
            readonly property var element: modelData
            height: list.height
            width: list.count <= 1 ? list.width
                                   : list.width / list.count - list.spacing / (list.count - 1) - 5
            label_text: element ? element.text : ""
            state: !element ? "unavailable"
                            : (element.active ? "active" : (element.completed ? "completed" : "unavailable"))
            function invoke() {
                if (element) {
                    element.invoke_action();
                }
            }
        }
    }
}
