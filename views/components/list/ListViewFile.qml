import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../widgets"
import "../../widgets/text"
import "../../../style"

// The recently used documents: a row opens its document, its X (or Delete) takes it off the list.
ListView {
    id: files
    objectName: "launch_recent_files"
    clip: true
    activeFocusOnTab: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: Rectangle {
        id: row
        objectName: "recent_file_row"
        readonly property string file_path: modelData.file_path
        readonly property string formatted_time: Qt.formatDateTime(modelData.date_time, "(yy/MM/dd hh:mm:ss)")
        readonly property bool highlighted: activeFocus || (ListView.isCurrentItem && files.activeFocus)
                                            || row_area.containsMouse
        width: files.width
        height: 50
        focus: ListView.isCurrentItem
        color: highlighted ? Style.color.secondaryBackground : "transparent"

        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true;
                back_end_singleton.go_to_open_file(row.file_path);
            } else if (event.key === Qt.Key_Delete) {
                event.accepted = true;
                back_end_singleton.go_remove_recent_file(row.file_path);
            }
        }

        MouseArea {
            id: row_area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: back_end_singleton.go_to_open_file(row.file_path)
        }
        // The name has the room first: the date takes what is left, cut short, or is left out
        // where a few of its characters would say nothing (the tool tip holds it whole).
        Item {
            x: 20
            y: 7
            // Up to the remove button.
            width: parent.width - x - 44
            height: row_name.height
            TextRegular {
                id: row_name
                objectName: "recent_file_name"
                width: Math.min(implicitWidth, parent.width)
                text: modelData.file_name
            }
            TextRegular {
                id: row_date
                objectName: "recent_file_date"
                anchors.left: row_name.right
                anchors.leftMargin: 6
                width: Math.max(0, parent.width - row_name.width - anchors.leftMargin)
                visible: width >= Math.min(implicitWidth, 50)
                text: row.formatted_time
            }
        }
        TextRegular {
            x: 20
            y: 27
            width: parent.width - 80
            font.pixelSize: Style.dimen.xSmallFont
            color: Style.color.secondaryText
            text: row.file_path
        }
        Rectangle {
            objectName: "recent_file_remove"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            color: "transparent"
            border.color: row.highlighted ? Style.color.tertiaryText : "transparent"
            TextRegular {
                anchors.centerIn: parent
                visible: row.highlighted
                color: Style.color.secondaryText
                text: "X"
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onClicked: back_end_singleton.go_remove_recent_file(row.file_path)
            }
        }
        HorizontalDivider {
            anchors.bottom: parent.bottom
        }
        ToolTip.visible: row_area.containsMouse
        ToolTip.delay: 2000
        ToolTip.timeout: 12000
        ToolTip.text: modelData.file_name + "\n" + row.file_path + "\n" + row.formatted_time
    }

    TextRegular {
        objectName: "recent_files_empty"
        anchors.centerIn: parent
        visible: files.count === 0
        font.pixelSize: Style.dimen.xSmallFont
        color: Style.color.secondaryText
        text: qsTr("No recent files")
    }
}
