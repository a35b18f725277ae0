import QtQuick 2.15
import "../../widgets"
import "../../widgets/text"
import "../../../style"

// The models of the chosen brand; a row opens its product page.
ListView {
    id: device_list
    // Called with a row's product page.
    property var open_website: function(url) { back_end_singleton.open_website(url); }

    clip: true
    enabled: count > 0
    activeFocusOnTab: count > 0
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds

    TextRegular {
        objectName: "supported_devices_hint"
        anchors.centerIn: parent
        visible: device_list.count === 0
        text: qsTr("Please select a brand from the list above.")
        font.pixelSize: Style.dimen.smallFont
        color: Style.color.secondaryText
    }

    delegate: Rectangle {
        id: device_row
        objectName: "supported_device_" + index
        readonly property bool highlighted: activeFocus || (ListView.isCurrentItem && device_list.activeFocus)
                                            || row_area.containsMouse
        width: device_list.width
        height: 60
        color: highlighted ? Style.color.tertiaryBackground : "transparent"
        focus: ListView.isCurrentItem

        function open() { device_list.open_website(modelData.website); }

        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true;
                device_row.open();
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Style.color.tertiaryBackground
        }
        Device {
            id: picture
            objectName: "supported_device_picture_" + index
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            device: modelData
        }
        TextBold {
            objectName: "supported_device_model_" + index
            x: picture.x + picture.width + 15
            y: 8
            width: parent.width - x - 10
            text: modelData.model_name
            color: device_row.highlighted ? Style.color.primaryText : Style.color.secondaryText
        }
        TextRegular {
            x: picture.x + picture.width + 15
            y: 33
            width: parent.width - x - 10
            text: modelData.brand_name
            font.pixelSize: Style.dimen.xSmallFont
            color: device_row.highlighted ? Style.color.primaryText : Style.color.tertiaryText
        }
        MouseArea {
            id: row_area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: device_row.open()
        }
    }
}
