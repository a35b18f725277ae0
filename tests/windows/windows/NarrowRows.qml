import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/components/list"

// Settings rows as wide as a settings card's rows at the grid's smallest zoom (a 455 cell less the
// card's margins).
Window {
    width: 475
    height: 8 * Style.dimen.rowHeight + 40
    visible: true
    color: Style.color.background

    ListViewDynamic {
        objectName: "rows_list"
        x: 10
        y: 20
        width: 435
        height: 7 * Style.dimen.rowHeight
        model: narrow_rows
        background_color: Style.color.tertiaryBackground
    }
}
