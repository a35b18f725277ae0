import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/components/grid"

// The two settings grids side by side over the test's cards.
Window {
    id: cards
    objectName: "cards_window"
    width: 1500
    height: 1000
    visible: true
    color: Style.color.background

    Row {
        anchors.fill: parent
        SettingsGrid {
            objectName: "graph_grid"
            width: 750
            height: parent.height
            settingsModel: graph_cards
        }
        SettingsGrid {
            objectName: "room_grid"
            card_file: "Room3DSettingsComponent.qml"
            width: 750
            height: parent.height
            settingsModel: room_cards
        }
    }
}
