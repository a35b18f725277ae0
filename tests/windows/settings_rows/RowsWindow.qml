import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/components/list"

// A list of settings rows as the settings views show them.
Window {
    width: 700
    height: 10 * Style.dimen.rowHeight + 40
    visible: true
    color: Style.color.background

    ListViewDynamic {
        objectName: "rows_list"
        x: 0
        y: 20
        width: parent.width
        height: 10 * Style.dimen.rowHeight
        model: settings_rows
    }
}
