import QtQuick 2.15
import "../../widgets"
import "../../widgets/text"
import "../../../style"

// The serial numbers whose calibration files are stored. A row's click (or Space, Return,
// Enter) picks it; its cross, shown while the row is hovered or focused, or the Delete key
// removes it.
ListView {
    id: serial_list
    property var current_screen: null

    clip: true
    activeFocusOnTab: count > 0
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    model: current_screen ? current_screen.serial_numbers : null

    TextRegular {
        objectName: "serial_numbers_empty"
        anchors.centerIn: parent
        visible: serial_list.count === 0
        color: Style.color.secondaryText
        text: qsTr("No serial numbers found. Try and submit a serial number below.")
    }

    delegate: Rectangle {
        id: serial_row
        objectName: "serial_number_" + index
        readonly property bool highlighted: activeFocus || (ListView.isCurrentItem && serial_list.activeFocus)
                                            || row_area.containsMouse || remove_area.containsMouse
        property string name: modelData.name
        width: serial_list.width
        height: 50
        color: highlighted ? Style.color.tertiaryBackground : "transparent"
        focus: ListView.isCurrentItem

        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true;
                serial_list.current_screen.on_serial_number_selected(serial_row.name);
            } else if (event.key === Qt.Key_Delete) {
                event.accepted = true;
                serial_list.current_screen.on_delete_serial_number(serial_row.name);
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Style.color.secondaryBackground
        }
        TextRegular {
            objectName: "serial_number_name_" + index
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 80
            text: serial_row.name
            color: serial_row.highlighted ? Style.color.primaryText : Style.color.secondaryText
        }
        MouseArea {
            id: row_area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: serial_list.current_screen.on_serial_number_selected(serial_row.name)
        }
        Image {
            objectName: "serial_number_remove_" + index
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            sourceSize.width: 20
            sourceSize.height: 20
            visible: serial_row.highlighted
            source: "qrc:/imgs/remove.svg"
            MouseArea {
                id: remove_area
                objectName: "serial_number_remove_area_" + index
                anchors.fill: parent
                anchors.margins: -5
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: serial_list.current_screen.on_delete_serial_number(serial_row.name)
            }
        }
    }
}
