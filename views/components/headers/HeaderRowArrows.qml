import QtQuick 2.15
import "../../../style"

// A row of sub-steps; hidden, and no height, while it has none.
Rectangle {
    id: row
    property var elements: []
    readonly property bool shown: elements && elements.length > 0

    visible: shown
    height: shown ? 45 : 0
    width: parent ? parent.width : 0
    color: Style.color.secondaryText

    ListView {
        id: list
        anchors.fill: parent
        orientation: ListView.Horizontal
        interactive: false
        spacing: -30
        model: row.elements
        keyNavigationEnabled: true
        focus: true
        delegate: HeaderElementArrow {
            objectName: "header_arrow_" + index
            readonly property var element: modelData
            // Each point lies over its right neighbour.
            z: list.count - index
            height: list.height
            label_text: element ? element.text : ""
            // Only a step that may be entered shows as the current one.
            state: !element || !element.completed ? "unavailable" : (element.active ? "active" : "completed")
            function invoke() {
                if (element) {
                    element.invoke_action();
                }
            }
        }
    }
}
