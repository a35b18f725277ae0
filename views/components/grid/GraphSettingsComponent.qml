import QtQuick 2.15
import "../../../style"
import "../../widgets"
import "../../widgets/text"
import "../list"

// One graph card of a settings grid: the chart under its heading, the context-menu button and
// the card's rows. `modelData` is the card, `cell_width` and `in_view` come from the grid.
Rectangle {
    id: card
    readonly property int scale: Math.round(cell_width * 100 / 650)
    readonly property bool has_focus: activeFocus || rows.activeFocus || menu_button.activeFocus
    readonly property int columns: scale > 100 && rows.count > 1 ? 2 : 1

    objectName: "graph_card"
    width: cell_width
    height: 5 + chart.height + (rows.visible ? rows.height : 0) + 10
    color: Style.color.tertiaryBackground
    radius: 10
    border.width: 2
    border.color: has_focus ? Style.color.highlight_hovered : Style.color.tertiaryBackground
    activeFocusOnTab: true

    function open_menu() {
        if (modelData.menu.count > 0) popup.open();
    }

    Graph {
        id: chart
        objectName: "card_graph"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 325 * card.scale / 100
        graph: modelData.graph
        drawn: in_view
        controllable: false
        show_title: false
    }
    TextRegular {
        id: heading
        objectName: "card_heading"
        anchors.top: parent.top
        anchors.topMargin: 15
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.rightMargin: 20
        height: 45
        horizontalAlignment: Text.AlignHCenter
        text: modelData.graph ? modelData.graph.title : ""
        font.pixelSize: Style.dimen.mediumFont + (card.has_focus ? 1 : 0)
        color: card.has_focus ? Style.color.highlight_hovered : Style.color.primaryText
    }
    CaretButton {
        id: menu_button
        objectName: "card_menu_button"
        anchors.top: parent.top
        anchors.topMargin: 23
        anchors.right: parent.right
        anchors.rightMargin: 10
        visible: menu_list.count > 0
        function invoke() { card.open_menu(); }
        Keys.onUpPressed: chart.panUp()
        Keys.onDownPressed: chart.panDown()
        Keys.onLeftPressed: chart.panLeft()
        Keys.onRightPressed: chart.panRight()
    }
    // Only for the number of menu entries, which the list model does not announce itself.
    Repeater {
        id: menu_list
        model: modelData.menu
        Item {}
    }
    Item {
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        width: popup.width
        PopupList {
            id: popup
            objectName: "card_menu"
            anchors.right: parent.right
            menu_data: modelData.menu
        }
    }
    ListViewDynamic {
        id: rows
        objectName: "card_rows"
        anchors.top: chart.bottom
        anchors.topMargin: 5
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        height: Math.ceil(count / card.columns) * Style.dimen.rowHeight
        number_of_columns: card.columns
        model: modelData.settings
        background_color: Style.color.tertiaryBackground
        visible: count > 0
        Keys.onPressed: {
            if (event.key === Qt.Key_Menu || event.key === Qt.Key_Alt || event.key === 16) {
                event.accepted = true;
                card.open_menu();
            }
        }
    }
}
