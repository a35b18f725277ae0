import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../style"
import "../../widgets"

// A scrolling grid with one loaded component per entry of a model; each entry is offered the
// cell width as `cell_width`.
ScrollView {
    id: view
    property var model
    property alias grid_columns: grid.columns
    property alias grid_padding: grid.padding
    property alias grid_spacing: grid.spacing
    property url component_path
    property real cell_width: 100
    property color background_color: Style.color.secondaryBackground
    property bool on_tab_scroll_to_postion: false
    readonly property int count: repeater.count

    // The least scrolling that shows the entry, widened by half the spacing.
    function scroll_to(entry) {
        var flick = view.contentItem;
        var half = grid.spacing / 2;
        var top = entry.y - half;
        var bottom = entry.y + entry.height + half;
        console.log("scroll to: " + entry.y + " , " + entry.height + " was " + flick.contentY + " , " + view.height);
        if (top < flick.contentY) {
            flick.contentY = Math.max(0, top);
        } else if (bottom > flick.contentY + view.height) {
            flick.contentY = Math.min(Math.max(0, grid.height - view.height), bottom - view.height);
        }
    }

    clip: true
    contentWidth: grid.width
    contentHeight: grid.height
    background: Rectangle { color: view.background_color }

    ScrollBar.vertical: Scroller {
        objectName: "grid_scroll_vertical"
        parent: view
        x: view.width - width
        height: view.height
        width: 15
        interactive: true
        policy: grid.height > view.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    ScrollBar.horizontal: Scroller {
        objectName: "grid_scroll_horizontal"
        parent: view
        y: view.height - height
        width: view.width
        height: 15
        interactive: true
        policy: grid.width > view.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    Grid {
        id: grid
        columns: Math.max(1, Math.floor((view.width - 2 * padding) / (view.cell_width + spacing / 2)))
        Repeater {
            id: repeater
            model: view.model
            Loader {
                id: entry
                property real cell_width: view.cell_width
                width: view.cell_width
                source: view.component_path
                onActiveFocusChanged: if (activeFocus && view.on_tab_scroll_to_postion) view.scroll_to(entry)
            }
        }
    }
}
