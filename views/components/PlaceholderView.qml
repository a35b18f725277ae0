import QtQuick 2.15
import "../../style"
import "../widgets"
import "../widgets/text"
import "headers"

// Stands in for a screen's view until the view itself is written: names its file and step and,
// for a step screen, offers the screen's Cancel and Continue buttons, so that every mode can be
// walked through from the window.
FocusScope {
    id: view
    objectName: "placeholder_view"
    // The view's path below views/, and the step it shows.
    property string file_name
    property string step_name
    property var current_screen: null
    // The header's title; the step's name until the view has its own.
    property alias title: header.title
    // A screen without the step buttons (discovery, launch, the tools' own screens) leaves them null.
    readonly property var continue_model: current_screen && current_screen.continue_button
                                          ? current_screen.continue_button : null
    readonly property var cancel_model: current_screen && current_screen.cancel_button
                                        ? current_screen.cancel_button : null
    default property alias content: extra.data

    Header {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: view.step_name
    }

    Column {
        id: heading
        anchors.top: header.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        TextBold {
            objectName: "placeholder_file"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: Style.dimen.largeFont
            text: view.file_name
        }
        TextRegular {
            objectName: "placeholder_step"
            anchors.horizontalCenter: parent.horizontalCenter
            color: Style.color.secondaryText
            text: view.step_name
        }
        TextRegular {
            objectName: "placeholder_busy"
            anchors.horizontalCenter: parent.horizontalCenter
            color: Style.color.tertiaryText
            visible: view.current_screen ? view.current_screen.busy === true : false
            text: "busy"
        }
    }

    Item {
        id: extra
        anchors.top: heading.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 10
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        height: 40
        PrimaryButton {
            objectName: "placeholder_cancel"
            model: view.cancel_model
        }
        PrimaryButton {
            objectName: "placeholder_continue"
            focus: true
            model: view.continue_model
        }
    }
}
