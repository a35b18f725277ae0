import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "text"

// A pop-up menu over a list model of menu items (text and invoke_action()).
Item {
    id: popup_list
    property var menu_data
    width: 170

    function open() {
        menu.open();
        list.forceActiveFocus();
    }
    function close() {
        menu.close();
    }

    Popup {
        id: menu
        objectName: "popup_list_menu"
        width: popup_list.width
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            color: Style.color.background
            radius: 5
        }
        contentItem: ListView {
            id: list
            implicitHeight: contentHeight
            interactive: false
            keyNavigationEnabled: true
            model: popup_list.menu_data
            // The pop-up's own Escape shortcut does not reach it while the list has the keys.
            Keys.onEscapePressed: menu.close()
            Keys.onTabPressed: incrementCurrentIndex()
            Keys.onBacktabPressed: decrementCurrentIndex()
            delegate: Item {
                id: entry
                readonly property bool highlighted: (ListView.isCurrentItem && list.activeFocus) || entry_area.containsMouse
                width: list.width
                height: Style.dimen.rowHeight
                function choose() {
                    modelData.invoke_action();
                    menu.close();
                }
                Keys.onPressed: {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true;
                        entry.choose();
                    }
                }
                TextRegular {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    text: modelData.text
                    font.pixelSize: Style.dimen.smallFont
                    color: entry.highlighted ? Style.color.highlight_hovered : Style.color.primaryText
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Style.color.secondaryBackground
                    visible: index < list.count - 1
                }
                MouseArea {
                    id: entry_area
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: entry.choose()
                }
            }
        }
    }
}
