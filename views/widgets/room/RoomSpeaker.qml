import QtQuick 2.15
import QtGraphicalEffects 1.15
import ".."

// One speaker's drawing, a full-size layer of the room; the state "active" tints it red.
Item {
    id: speaker
    property string image_name

    anchors.fill: parent
    visible: false
    state: "unselected"
    states: [
        State {
            name: "unselected"
            PropertyChanges { target: tint; color: "#00000000"; visible: false }
        },
        State {
            name: "active"
            PropertyChanges { target: tint; color: "#90ff0000"; visible: true }
        }
    ]

    SvgImage {
        id: picture
        width: speaker.width
        height: speaker.height
        source: speaker.image_name.length > 0 ? "qrc:/imgs/room/speakers/" + speaker.image_name + ".svg" : ""
    }
    ColorOverlay {
        id: tint
        objectName: "tint"
        anchors.fill: picture
        source: picture
        cached: true
    }
}
