import QtQuick 2.15
import QtQuick.Controls 2.15
import com.back_end_first_time 1.0
import "../../style"
import "../widgets/text"

// The very first window: the language of every window that follows. Choosing hides it before
// the back-end is built; closing it without a choice ends the program.
ApplicationWindow {
    id: language_window
    objectName: "language_window"
    // Null once the first-launch object is gone, at the end of the program.
    readonly property QLANGUAGE_SELECTION_SCREEN screen: back_end_first_time ? back_end_first_time.language_selection_screen
                                                                             : null

    title: "QOR"
    width: 370
    height: 430
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    visible: screen ? screen.visible : false
    color: Style.color.background

    ListView {
        id: list
        objectName: "language_list"
        anchors.fill: parent
        anchors.topMargin: 10
        spacing: 10
        focus: true
        currentIndex: -1
        keyNavigationEnabled: true
        model: language_window.screen ? language_window.screen.languages : null
        Keys.onEscapePressed: language_window.close()

        delegate: Rectangle {
            id: row
            objectName: "language_" + modelData.language_code
            readonly property bool highlighted: activeFocus || area.containsMouse
            width: list.width
            height: 50
            color: highlighted ? Style.color.secondaryBackground : Style.color.background
            focus: ListView.isCurrentItem
            Keys.onPressed: {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true;
                    language_window.screen.on_language_selected(modelData.language_code);
                }
            }

            TextRegular {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: Style.dimen.largeFont
                text: modelData.label
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                fillMode: Image.PreserveAspectFit
                source: "../../imgs/flags/" + modelData.image_name
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: language_window.screen.on_language_selected(modelData.language_code)
            }
        }
    }
}
