import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../widgets"
import "../../widgets/text"
import "../../../style"

// The devices a discovery screen lists; a row connects to its device.
ListView {
    id: device_list
    // The discovery or reconnecting screen.
    property var screen

    model: screen ? screen.devices : null
    activeFocusOnTab: count > 0
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds

    TextRegular {
        objectName: "devices_searching"
        x: 10
        y: 5
        visible: device_list.count === 0
        font.pixelSize: Style.dimen.smallFont
        color: Style.color.secondaryText
        text: qsTr("Searching for devices")
    }

    delegate: Rectangle {
        id: row
        objectName: "device_row"
        readonly property bool highlighted: activeFocus || (ListView.isCurrentItem && device_list.activeFocus)
                                            || row_area.containsMouse
        readonly property string friendly_name: modelData.friendly_name
        width: device_list.width
        height: 60
        focus: ListView.isCurrentItem
        color: highlighted ? Style.color.tertiaryBackground : "transparent"

        function choose() { device_list.screen.connect_to(modelData); }

        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true;
                row.choose();
            }
        }

        MouseArea {
            id: row_area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: row.choose()
        }
        Device {
            id: picture
            x: 3
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            device: modelData
        }
        TextLight {
            objectName: "device_row_name"
            x: picture.x + picture.width + 10
            y: 8
            width: parent.width * 0.65
            font.pixelSize: Style.dimen.largeFont
            color: row.highlighted ? Style.color.primaryText : Style.color.secondaryText
            text: modelData.friendly_name
        }
        TextRegular {
            objectName: "device_row_model"
            x: picture.x + picture.width + 10
            y: 36
            width: parent.width * 0.65
            font.pixelSize: Style.dimen.xSmallFont
            color: row.highlighted ? Style.color.secondaryText : Style.color.tertiaryText
            text: modelData.brand_and_model
        }
        Chevron {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            rotation: -90
            color: Style.color.emphasis
        }
        HorizontalDivider {
            anchors.bottom: parent.bottom
        }
        ToolTip.visible: row_area.containsMouse
        ToolTip.delay: 2000
        ToolTip.timeout: 12000
        ToolTip.text: modelData.friendly_name + "\n" + modelData.brand_and_model + "\n"
                      + modelData.serial_number + "\n" + modelData.path
    }
}
