import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/components/list"

// The launch screen's recent list by itself, at the width the test gives it, over plain entries.
Window {
    id: window
    objectName: "recent_files_window"
    property alias entries: list.model
    width: 500
    height: 200
    visible: true
    color: Style.color.tertiaryBackground

    ListViewFile {
        id: list
        anchors.fill: parent
        anchors.margins: 5
    }
}
