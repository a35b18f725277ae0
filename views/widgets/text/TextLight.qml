import QtQuick 2.15
import "../../../style"

Text {
    FontLoader {
        id: font_file
        source: "qrc:/fonts/Light.otf"
    }
    font.family: font_file.name
    font.styleName: "Light"
    font.weight: Font.Light
    font.pixelSize: Style.dimen.mediumFont
    color: Style.color.primaryText
    elide: Text.ElideRight
}
