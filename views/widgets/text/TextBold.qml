import QtQuick 2.15
import "../../../style"

Text {
    FontLoader {
        id: font_file
        source: "qrc:/fonts/Bold.otf"
    }
    font.family: font_file.name
    font.weight: Font.Bold
    font.pixelSize: Style.dimen.mediumFont
    color: Style.color.primaryText
    elide: Text.ElideRight
}
