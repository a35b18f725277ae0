import QtQuick 2.15
import "../../../style"

Text {
    FontLoader {
        id: font_file
        source: "qrc:/fonts/ExtraBold.otf"
    }
    font.family: font_file.name
    font.styleName: "ExtraBold"
    font.weight: Font.ExtraBold
    font.pixelSize: Style.dimen.mediumFont
    color: Style.color.primaryText
    elide: Text.ElideRight
}
