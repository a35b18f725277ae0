import QtQuick 2.15
import "../../../style"
import "../../widgets/text"

// The label at a row's left: two lines at most, a size larger and highlighted while the row is
// hot. The row sets its width and text. A text too long for two lines at the row's font (a
// narrow grid, a long translation) takes a smaller font rather than losing its end, and at the
// smallest font a third line, which the row's height still holds.
TextRegular {
    id: label
    property bool hot: false
    // The largest font at which the text, hot or not, takes two lines at most.
    readonly property int fitted_size: medium_probe.lineCount <= 2 ? Style.dimen.mediumFont
                                       : small_probe.lineCount <= 2 ? Style.dimen.smallFont
                                       : Style.dimen.xSmallFont

    objectName: "row_label"
    x: 20
    anchors.verticalCenter: parent.verticalCenter
    wrapMode: Text.WordWrap
    maximumLineCount: fitted_size === Style.dimen.xSmallFont ? 3 : 2
    font.pixelSize: fitted_size + (hot ? 1 : 0)
    color: hot ? Style.color.highlight_hovered : Style.color.primaryText

    // Unseen layouts of the text at the larger sizes, hot.
    TextRegular {
        id: medium_probe
        visible: false
        width: label.width
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        font.pixelSize: Style.dimen.mediumFont + 1
        text: label.text
    }
    TextRegular {
        id: small_probe
        visible: false
        width: label.width
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        font.pixelSize: Style.dimen.smallFont + 1
        text: label.text
    }
}
