import QtQuick 2.15
import "../../../style"
import "../../widgets/text"

// The label at a row's left: two lines at most, a size larger and highlighted while the row is
// hot. The row sets its width and text.
TextRegular {
    property bool hot: false

    objectName: "row_label"
    x: 20
    anchors.verticalCenter: parent.verticalCenter
    wrapMode: Text.WordWrap
    maximumLineCount: 2
    font.pixelSize: Style.dimen.mediumFont + (hot ? 1 : 0)
    color: hot ? Style.color.highlight_hovered : Style.color.primaryText
}
