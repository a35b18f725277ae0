import QtQuick 2.15
import QtQuick.Controls 2.15
import com.back_end_uri 1.0
import "../../style"
import "text"

// The view of the one modal prompt. Only its buttons end it; Escape presses the one that cancels
// or closes, and does nothing where there is none.
Popup {
    id: prompt
    property QPROMPT model

    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: model ? model.active : false
    background: Rectangle {
        color: Style.color.background
    }

    // Every prompt starts with the focus on its primary button, also one that replaces another in
    // place: the pop-up's scope would otherwise keep the button the user moved to last time,
    // possibly one that this prompt hides, and Return would answer with it.
    function focus_primary() {
        primary.focus = true;
        if (prompt.visible) {
            primary.forceActiveFocus();
        }
    }
    onAboutToShow: focus_primary()
    onOpened: focus_primary()
    Connections {
        target: prompt.model
        function onContent_changed() { prompt.focus_primary(); }
    }

    contentItem: Rectangle {
        id: box
        objectName: "prompt_box"
        implicitWidth: 400
        implicitHeight: Style.dimen.rowHeight + message.height + Style.dimen.rowHeight + 25
        radius: 3
        color: Style.color.background
        Keys.onEscapePressed: {
            event.accepted = true;
            if (prompt.model) {
                prompt.model.press_escape();
            }
        }

        Item {
            id: header
            width: parent.width
            height: Style.dimen.rowHeight
            TextBold {
                objectName: "prompt_title"
                x: 10
                width: parent.width - 20
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.WordWrap
                text: prompt.model ? prompt.model.title : ""
            }
            HorizontalDivider {
                anchors.bottom: parent.bottom
            }
        }
        TextRegular {
            id: message
            objectName: "prompt_message"
            x: 10
            anchors.top: header.bottom
            anchors.topMargin: 10
            width: parent.width - 20
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: prompt.model ? prompt.model.message : ""
        }
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 10
            anchors.bottomMargin: 10
            spacing: 10
            PrimaryButton {
                objectName: "prompt_tertiary"
                width: 120
                model: prompt.model ? prompt.model.tertiary_button : null
            }
            PrimaryButton {
                objectName: "prompt_secondary"
                width: 120
                model: prompt.model ? prompt.model.secondary_button : null
            }
            PrimaryButton {
                id: primary
                objectName: "prompt_primary"
                width: 120
                focus: true
                model: prompt.model ? prompt.model.primary_button : null
            }
        }
    }
}
