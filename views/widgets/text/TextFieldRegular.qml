import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../style"

TextField {
    FontLoader {
        id: font_file
        source: "qrc:/fonts/Regular.otf"
    }
    font.family: font_file.name
    font.styleName: "Regular"
    font.pixelSize: Style.dimen.mediumFont
    color: Style.color.primaryText
    selectByMouse: true
}
