import QtQuick 2.15
import "../../style"
import "../components"
import "../components/headers"
import "../widgets/text"

// Every mode's discovery step: the devices on the left, what to do on the right.
FocusScope {
    id: view
    objectName: "discovery_view"
    readonly property string file_name: "shared/Discovery.qml"
    readonly property var current_screen: controller.discovery_screen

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

    Column {
        anchors.top: header.bottom
        anchors.left: column.right
        anchors.right: parent.right
        anchors.topMargin: 25
        anchors.leftMargin: 50
        anchors.rightMargin: 100
        spacing: 20
        TextLight {
            objectName: "discovery_title"
            width: parent.width
            font.pixelSize: Style.dimen.xLargeFont
            wrapMode: Text.WordWrap
            text: qsTr("Launch QOR")
        }
        TextRegular {
            objectName: "discovery_message"
            width: Math.min(parent.width, 640)
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            color: Style.color.secondaryText
            text: view.current_screen.message
        }
    }
}
