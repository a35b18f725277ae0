import QtQuick 2.15
import "../../widgets"

// The header's Help button: it asks `target` (the view's screen, or the window's model) for its
// help.
ImageTextButton {
    id: help
    objectName: "header_help"
    property var target: null
    title: qsTr("Help")
    img_src: "qrc:/imgs/help.svg"
    height: parent ? parent.height : 70
    width: height
    function invoke() {
        if (help.target && help.target.show_help) {
            help.target.show_help();
        }
    }
}
