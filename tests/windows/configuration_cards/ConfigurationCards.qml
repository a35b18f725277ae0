import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/components/grid"

// The Configuration step's room cards in the application's card grid, over the test's model.
Window {
    objectName: "configuration_window"
    width: 2150
    height: 1650
    visible: true
    color: Style.color.background

    // Somewhere for the focus outside the cards.
    Item {
        objectName: "outside_the_grid"
        width: 1
        height: 1
    }

    SettingsGrid {
        objectName: "room_grid"
        card_file: "Room3DSettingsComponent.qml"
        anchors.fill: parent
        settingsModel: configuration_cards
    }
}
