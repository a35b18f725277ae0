import QtQuick 2.15
import "../../style"
import "../components"
import "../components/headers"
import "../widgets"
import "../widgets/text"

// The wizard's way back to the document's device: only devices of its brand and model are listed.
FocusScope {
    id: view
    objectName: "reconnecting_to_view"
    readonly property string file_name: "qor/ReconnectingTo.qml"
    readonly property var current_screen: controller.reconnecting_to_screen
    readonly property var device: current_screen.device

    Header {
        id: header
        anchors.top: parent.top
        title: ""
    }

    DiscoveryColumn {
        id: column
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        focus: true
        current_screen: view.current_screen
    }

    Item {
        id: area
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: column.right
        anchors.right: parent.right
        anchors.topMargin: 25
        anchors.bottomMargin: 10
        anchors.leftMargin: 50
        anchors.rightMargin: 100

        Column {
            id: texts
            width: parent.width
            spacing: 20
            TextLight {
                objectName: "reconnecting_title"
                width: parent.width
                font.pixelSize: Style.dimen.xLargeFont
                wrapMode: Text.WordWrap
                text: qsTr("Select a %1 Device to Continue").arg(view.device.brand_and_model)
            }
            TextRegular {
                objectName: "reconnecting_message"
                width: Math.min(parent.width, 640)
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                color: Style.color.secondaryText
                text: qsTr("Please choose a %1 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your QOR compatible devcies or that an QOR compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.").arg(view.device.brand_and_model)
            }
        }
        Device {
            readonly property real room: area.height - texts.height
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: texts.bottom
            anchors.topMargin: room * 0.15
            width: room * 0.7
            visible: width > 170
            device: view.device
        }
    }
}
