import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/widgets"
import "qrc:/views/components/grid"

// A settings step's legend above its card grid, over the test's model.
Window {
    objectName: "step_window"
    width: 2150
    height: 1650
    visible: true
    color: Style.color.background

    Column {
        anchors.fill: parent
        GraphLegend {
            objectName: "legend"
            width: parent.width
            height: 40
            legend_model: step_legend
            background_color: Style.color.background
        }
        SettingsGrid {
            objectName: "graph_grid"
            width: parent.width
            height: parent.height - 40
            settingsModel: step_cards
        }
    }
}
