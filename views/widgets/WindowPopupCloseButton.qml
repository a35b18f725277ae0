import QtQuick 2.15

// "Close" for the frame of an auxiliary window.
PrimaryButton {
    id: close_button
    property var close_target
    model: QtObject {
        property bool enabled: true
        property bool visible: true
        property bool loading: false
        property string text: qsTr("Close")
        function invoke_action() {
            if (close_button.close_target) {
                close_button.close_target.close();
            }
        }
    }
}
