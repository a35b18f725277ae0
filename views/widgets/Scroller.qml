import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"

ScrollBar {
    background: Rectangle {
        color: Style.color.tertiaryBackground
        border.color: Style.color.secondaryBackground
    }
}
