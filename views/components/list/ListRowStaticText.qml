import QtQuick 2.15
import "../../../style"
import "../../widgets"
import "../../widgets/text"

// A label on its own, as a heading between rows.
FocusScope {
    id: row
    Rectangle {
        x: 20
        width: row.width - 40
        height: row.height
        color: Style.color.secondaryBackground
        TextRegular {
            id: label
            objectName: "row_label"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            text: modelData.label
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            font.pixelSize: Style.dimen.mediumFont + (label.activeFocus ? 1 : 0)
            color: label.activeFocus ? Style.color.highlight_hovered : Style.color.primaryText
        }
        HorizontalDivider {
            anchors.bottom: parent.bottom
            height: 1
        }
    }
}
