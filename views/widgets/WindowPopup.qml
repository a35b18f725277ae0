import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"

// The frame of every auxiliary window.
Popup {
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    background: Rectangle {
        color: Style.color.background
    }
}
