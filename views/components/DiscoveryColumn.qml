import QtQuick 2.15
import "../../style"
import "../widgets"
import "../widgets/text"
import "list"

// The column of a discovery step: the devices found and the way back.
Rectangle {
    id: column
    objectName: "discovery_column"
    // A discovery or reconnecting screen.
    property var current_screen

    width: 320
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#d9dadf" }
        GradientStop { position: 1.0; color: "#b9bbc2" }
    }

    Item {
        id: strip
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 60
        TextRegular {
            anchors.centerIn: parent
            text: qsTr("Choose a device")
        }
        HorizontalDivider {
            anchors.bottom: parent.bottom
        }
    }

    ListViewDevices {
        objectName: "discovery_devices"
        anchors.top: strip.bottom
        anchors.bottom: back.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.bottomMargin: 10
        clip: true
        enabled: !column.current_screen.busy
        screen: column.current_screen
    }

    PrimaryButton {
        id: back
        objectName: "discovery_back"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        focus: true
        model: column.current_screen.back_button
    }
}
