import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/widgets"
import "qrc:/views/widgets/room"

// A chart with its legend and a room drawing, each made afresh by the tests through its loader.
Window {
    id: charts
    width: 1200
    height: 900
    visible: true
    color: Style.color.background
    property var test_graph: null
    property var test_legend: null
    property var test_room: null

    Column {
        x: 20
        y: 20
        spacing: 10
        Loader {
            id: graph_loader
            objectName: "graph_loader"
            active: false
            width: 650
            height: 325
            sourceComponent: Graph {
                objectName: "graph"
                graph: charts.test_graph
            }
        }
        Loader {
            id: legend_loader
            objectName: "legend_loader"
            active: charts.test_legend !== null
            width: 400
            height: 40
            sourceComponent: GraphLegend {
                objectName: "legend"
                legend_model: charts.test_legend
                background_color: Style.color.background
            }
        }
        Loader {
            id: room_loader
            objectName: "room_loader"
            active: false
            width: 480
            height: 360
            sourceComponent: Room3D {
                objectName: "room"
                room_3d: charts.test_room
            }
        }
    }
}
