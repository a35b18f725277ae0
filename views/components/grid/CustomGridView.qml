import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import "../../../style"
import "../../widgets"

// A scrolling grid with one loaded component per entry of a model; each entry is offered the
// cell width as `cell_width` and whether it is near the visible part as `in_view`.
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

    // The least scrolling that shows `top` to `bottom` (grid coordinates): nothing when it is in
    // view already, its top when it is taller than the view.
    function reveal(top, bottom) {
        var flick = view.contentItem;
        if (top >= flick.contentY && bottom <= flick.contentY + view.height) return;
        var to = top < flick.contentY || bottom - top > view.height ? top : bottom - view.height;
        flick.contentY = Math.max(0, Math.min(to, grid.height - view.height));
    }

    // Brings what took the focus into view by the least amount: the entry (widened by half the
    // spacing) when the entry itself has it; for a control inside an entry nothing while the
    // control is in view, else the entry when it fits in the view and the control alone when
    // it does not, so that a control low in a tall card stays where it was clicked, with its
    // list opening under it.
    function scroll_to_focus(item) {
        var entry = item;
        while (entry && entry.parent !== grid) entry = entry.parent;
        if (!entry) return;
        var flick = view.contentItem;
        var half = grid.spacing / 2;
        var was = flick.contentY;
        if (item === entry || item === entry.item) {
            view.reveal(entry.y - half, entry.y + entry.height + half);
        } else {
            var at = item.mapToItem(grid, 0, 0);
            if (at.y >= was && at.y + item.height <= was + view.height) return;
            if (entry.height + 2 * half <= view.height) {
                view.reveal(entry.y - half, entry.y + entry.height + half);
            } else {
                view.reveal(at.y - half, at.y + item.height + half);
            }
        }
        if (flick.contentY !== was) {
            console.log("scroll to: " + entry.y + " , " + entry.height + " was " + was + " , " + view.height);
        }
    }

    readonly property Item focused_item: Window.activeFocusItem
    onFocused_itemChanged: if (on_tab_scroll_to_postion && focused_item) scroll_to_focus(focused_item)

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
                // Whether the entry is in the grid's visible part or within half its height of it:
                // a chart card further away leaves its drawing until it is scrolled to.
                readonly property bool in_view: {
                    var top = view.contentItem.contentY - view.height / 2;
                    return y + height > top && y < top + 2 * view.height;
                }
                width: view.cell_width
                source: view.component_path
            }
        }
    }
}
