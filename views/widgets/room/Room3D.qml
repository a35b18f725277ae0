import QtQuick 2.15
import com.back_end_uri 1.0
import ".."

// The listening room with the configured speakers in their places, the one being measured
// tinted, and the marker of the current listening position. Every drawing is a full-size layer,
// so they stack without any placement here.
Item {
    id: room
    property var room_3d

    // Back to front; null stands for the layers that are not speakers.
    readonly property var layer_order: [
        { name: "background" },
        { name: "walls_transparent" },
        { id: SPEAKER_ID.WALL_FRONT_LEFT, name: "wall_front_left" },
        { id: SPEAKER_ID.WALL_FRONT_RIGHT, name: "wall_front_right" },
        { id: SPEAKER_ID.FRONT_WIDE_LEFT, name: "front_left_wide" },
        { name: "couch" },
        { id: SPEAKER_ID.SUBWOOFER_LEFT, name: "subwoofer_left" },
        { name: "table" },
        { id: SPEAKER_ID.SUBWOOFER_RIGHT, name: "subwoofer_right" },
        { id: SPEAKER_ID.FRONT_WIDE_RIGHT, name: "front_right_wide" },
        { id: SPEAKER_ID.FRONT_LEFT, name: "front_left" },
        { id: SPEAKER_ID.FRONT_RIGHT, name: "front_right" },
        { id: SPEAKER_ID.CENTER, name: "center" },
        { id: SPEAKER_ID.SURROUND_LEFT, name: "surround_left" },
        { id: SPEAKER_ID.SURROUND_RIGHT, name: "surround_right" },
        { id: SPEAKER_ID.SURROUND_LEFT_SHIFTED, name: "surround_left_shifted" },
        { id: SPEAKER_ID.SURROUND_RIGHT_SHIFTED, name: "surround_right_shifted" },
        { id: SPEAKER_ID.BACK_LEFT, name: "back_left" },
        { id: SPEAKER_ID.BACK_RIGHT, name: "back_right" },
        { id: SPEAKER_ID.HEIGHT_FRONT_LEFT, name: "height_front_left" },
        { id: SPEAKER_ID.HEIGHT_FRONT_RIGHT, name: "height_front_right" },
        { id: SPEAKER_ID.HEIGHT_SURROUND_LEFT, name: "height_surround_left" },
        { id: SPEAKER_ID.HEIGHT_SURROUND_RIGHT, name: "height_surround_right" },
        { id: SPEAKER_ID.HEIGHT_SURROUND_LEFT_SHIFTED, name: "height_surround_left_shifted" },
        { id: SPEAKER_ID.HEIGHT_SURROUND_RIGHT_SHIFTED, name: "height_surround_right_shifted" },
        { id: SPEAKER_ID.HEIGHT_BACK_LEFT, name: "height_back_left" },
        { id: SPEAKER_ID.HEIGHT_BACK_RIGHT, name: "height_back_right" },
        { id: SPEAKER_ID.WALL_BACK_LEFT, name: "wall_back_left" },
        { id: SPEAKER_ID.WALL_BACK_RIGHT, name: "wall_back_right" },
        { id: SPEAKER_ID.CEILING_FRONT_LEFT, name: "ceiling_front_left" },
        { id: SPEAKER_ID.CEILING_FRONT_RIGHT, name: "ceiling_front_right" },
        { id: SPEAKER_ID.CEILING_SURROUND_LEFT, name: "ceiling_surround_left" },
        { id: SPEAKER_ID.CEILING_SURROUND_RIGHT, name: "ceiling_surround_right" },
        { id: SPEAKER_ID.CEILING_BACK_LEFT, name: "ceiling_back_left" },
        { id: SPEAKER_ID.CEILING_BACK_RIGHT, name: "ceiling_back_right" },
        { id: SPEAKER_ID.SUBWOOFER_BACK_LEFT, name: "subwoofer_back_left" },
        { id: SPEAKER_ID.SUBWOOFER_BACK_RIGHT, name: "subwoofer_back_right" }
    ]
    // Speaker id -> its layer, filled once the layers exist.
    property var speaker_layers: ({})
    property bool drawn: false

    function layer_of(speaker_id) {
        if (speaker_id === SPEAKER_ID.NONE) {
            return null;
        }
        var layer = speaker_layers[speaker_id];
        if (layer === undefined) {
            console.log("ERROR: missing SPEAKER_ID");
            return null;
        }
        return layer;
    }
    function updateVisibleSpeakers() {
        if (!drawn || !room_3d) return;
        console.log("Room3D updateVisibleSpeakers " + room_3d.speakers);
        for (var key in speaker_layers) {
            speaker_layers[key].visible = false;
        }
        var list = room_3d.speakers;
        for (var i = 0; i < list.length; ++i) {
            var layer = layer_of(list[i]);
            if (layer) layer.visible = true;
        }
    }
    function updateCurrentSpeaker() {
        if (!drawn || !room_3d) return;
        console.log("Room3D updateCurrentSpeaker " + room_3d.current_speaker);
        for (var key in speaker_layers) {
            speaker_layers[key].state = "unselected";
        }
        var layer = layer_of(room_3d.current_speaker);
        if (layer) layer.state = "active";
    }
    function updatePositions() {
        if (!drawn || !room_3d) return;
        console.log("Room3D updatePositions " + room_3d.number_of_positions + ":" + room_3d.current_position);
        for (var j = 0; j < markers.count; ++j) {
            markers.itemAt(j).visible = room_3d.number_of_positions > 0 && room_3d.current_position - 1 === j;
        }
    }

    Repeater {
        id: layers
        model: room.layer_order
        Item {
            readonly property bool is_speaker: modelData.id !== undefined
            property alias speaker: speaker_loader.item
            anchors.fill: parent
            Loader {
                anchors.fill: parent
                active: !parent.is_speaker
                sourceComponent: SvgImage {
                    objectName: "room_" + modelData.name
                    width: room.width
                    height: room.height
                    source: "qrc:/imgs/room/" + modelData.name + ".svg"
                }
            }
            Loader {
                id: speaker_loader
                anchors.fill: parent
                active: parent.is_speaker
                sourceComponent: RoomSpeaker {
                    objectName: "speaker_" + modelData.name
                    image_name: modelData.name
                }
            }
        }
    }
    Repeater {
        id: markers
        model: 10
        SvgImage {
            objectName: "position_" + (index + 1)
            width: room.width
            height: room.height
            visible: false
            source: "qrc:/imgs/room/positions/" + (index + 1) + ".svg"
        }
    }

    Connections {
        target: room.room_3d ? room.room_3d : null
        ignoreUnknownSignals: true
        function onSpeakers_changed() { room.updateVisibleSpeakers(); }
        function onCurrent_speaker_changed() { room.updateCurrentSpeaker(); }
        function onPosition_changed() { room.updatePositions(); }
        // The marker depends on both numbers.
        function onNumber_positions_changed() { room.updatePositions(); }
    }

    onRoom_3dChanged: {
        updateVisibleSpeakers();
        updateCurrentSpeaker();
        updatePositions();
    }

    Component.onCompleted: {
        var map = {};
        for (var i = 0; i < layers.count; ++i) {
            var entry = layer_order[i];
            if (entry.id !== undefined) {
                map[entry.id] = layers.itemAt(i).speaker;
            }
        }
        speaker_layers = map;
        drawn = true;
        if (room_3d) room_3d.setup(true);
        updateVisibleSpeakers();
        updateCurrentSpeaker();
        updatePositions();
    }
    Component.onDestruction: {
        if (room_3d) room_3d.setup(false);
    }
}
