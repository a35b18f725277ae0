import QtQuick 2.15

// One mode's view in the main window, held only while the back-end shows that mode; the view
// reads its screens from `controller`.
Loader {
    // The APP_STATE value of the mode.
    property int mode
    property var controller

    anchors.fill: parent
    focus: true
    active: back_end_singleton.current_state === mode
    onStatusChanged: if (status === Loader.Ready) forceActiveFocus()
}
