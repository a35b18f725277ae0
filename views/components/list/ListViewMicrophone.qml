import QtQuick 2.15
import "../../widgets"
import "../../widgets/text"
import "../../../style"

// The usable microphones as a row of square tiles, each a picture above "Select"; the screen's
// chosen one is drawn highlighted. A tile's click (or Space, Return, Enter) chooses it.
ListView {
    id: microphone_list
    property var current_screen: null

    orientation: ListView.Horizontal
    spacing: 10
    leftMargin: 30
    rightMargin: 30
    clip: true
    activeFocusOnTab: count > 0
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    model: current_screen ? current_screen.microphones : null

    TextBold {
        objectName: "microphone_not_found"
        anchors.centerIn: parent
        width: parent.width - 60
        visible: microphone_list.count === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        color: Style.color.secondaryText
        text: qsTr("Microphone not found. Please check that an QOR compatible  microphone is connected to your computer using a USB cable and press 'Refresh Mics'.")
    }

    delegate: Rectangle {
        id: tile
        objectName: "microphone_tile_" + index
        readonly property bool chosen: microphone_list.current_screen
                                       && index === microphone_list.current_screen.selected_index
        readonly property bool highlighted: activeFocus || (ListView.isCurrentItem && microphone_list.activeFocus)
                                            || tile_area.containsMouse
        property string name: modelData.name
        width: microphone_list.height
        height: microphone_list.height
        radius: 5
        color: chosen ? Style.color.highlight_hovered
                      : (highlighted ? Style.color.tertiaryBackground : Style.color.background)
        border.color: Style.color.secondaryBackground
        focus: ListView.isCurrentItem

        function choose() { microphone_list.current_screen.on_microphone_selected(index); }

        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true;
                tile.choose();
            }
        }

        Image {
            objectName: "microphone_picture_" + index
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.bottom: name_text.top
            anchors.bottomMargin: 5
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 20
            fillMode: Image.PreserveAspectFit
            source: "qrc:/imgs/microphones/" + (modelData.image_src !== "" ? modelData.image_src
                                                                         : "microphone_default.png")
        }
        TextBold {
            id: name_text
            objectName: "microphone_name_" + index
            anchors.bottom: label.top
            anchors.horizontalCenter: parent.horizontalCenter
            text: modelData.name
            color: tile.chosen ? Style.color.tertiaryBackground : Style.color.primaryText
        }
        TextRegular {
            id: label
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 40
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Select")
            color: tile.chosen ? Style.color.tertiaryBackground : Style.color.highlight_hovered
            font.pixelSize: Style.dimen.mediumFont + (tile.highlighted ? 1 : 0)
        }
        MouseArea {
            id: tile_area
            objectName: "microphone_tile_area_" + index
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: tile.choose()
        }
    }
}
