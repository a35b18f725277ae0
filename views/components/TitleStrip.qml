import QtQuick 2.15
import "../../style"
import "../widgets/text"

// The strip across the top of a step's view that names the step: a plain title until the
// views get their full header bar.
Rectangle {
    id: strip
    objectName: "title_strip"
    property string title
    width: parent ? parent.width : 0
    height: 60
    color: Style.color.secondaryBackground

    TextBold {
        objectName: "title_strip_text"
        anchors.left: parent.left
        anchors.leftMargin: 30
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: Style.dimen.largeFont
        elide: Text.ElideRight
        width: parent.width - 60
        text: strip.title
    }
}
