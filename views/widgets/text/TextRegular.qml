import QtQuick 2.15
import "../../../style"

Text {
    FontLoader {
        id: font_file
        source: "qrc:/fonts/Regular.otf"
    }
    font.family: font_file.name
    font.styleName: "Regular"
    font.weight: Font.Normal
    font.pixelSize: Style.dimen.mediumFont
    color: Style.color.primaryText
    elide: Text.ElideRight
}
