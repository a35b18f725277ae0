import QtQuick 2.15
import Qt.labs.platform 1.1 as Platform
import "../components"
import "../components/headers"
import "../components/list"
import "../widgets"
import "../widgets/text"
import "../../style"

// The microphone step: the microphones found, and for one that needs a calibration file the
// stored serial numbers, a download by serial number and a file from disk. Every choice moves
// on by itself, so neither Continue nor Cancel is shown.
FocusScope {
    id: view
    objectName: "microphone_selection_view"
    // Where the view lies below views/, for those that ask which view is shown.
    readonly property string file_name: "shared/MicrophoneSelection.qml"
    property var current_screen: controller.microphone_selection_screen
    readonly property bool needs_file: current_screen ? current_screen.needs_calibration_file : false
    anchors.fill: parent

    Header {
        id: title_strip
        objectName: "microphone_selection_title"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Microphone Selection")
    }

    Rectangle {
        id: heading
        anchors.top: title_strip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: Style.dimen.rowHeight
        color: Style.color.secondaryBackground

        HorizontalDivider {
            anchors.top: parent.top
            width: parent.width
        }
        TextBold {
            x: 30
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Select a microphone")
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 30
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                sourceSize.width: 18
                sourceSize.height: 18
                source: "qrc:/imgs/refresh.svg"
            }
            TextRegular {
                id: refresh_link
                objectName: "refresh_mics"
                readonly property bool highlighted: activeFocus || refresh_area.containsMouse
                anchors.verticalCenter: parent.verticalCenter
                activeFocusOnTab: true
                focus: microphone_list.count === 0
                text: qsTr("Refresh Mics")
                color: highlighted ? Style.color.highlight_hovered : Style.color.highlight
                font.pixelSize: Style.dimen.mediumFont + (highlighted ? 1 : 0)
                function invoke() {
                    serial_field.text = "";
                    view.current_screen.on_refresh_microphone_list();
                }
                Keys.onPressed: {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true;
                        refresh_link.invoke();
                    }
                }
                MouseArea {
                    id: refresh_area
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: refresh_link.invoke()
                }
            }
        }
    }

    ListViewMicrophone {
        id: microphone_list
        objectName: "microphone_list"
        anchors.top: heading.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: calibration_block.top
        anchors.bottomMargin: 20
        focus: count > 0
        current_screen: view.current_screen
    }

    Item {
        id: calibration_block
        objectName: "calibration_block"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        height: view.needs_file ? 150 : 0
        visible: view.needs_file

        Rectangle {
            id: serial_heading
            width: parent.width
            height: 40
            color: Style.color.tertiaryBackground
            TextRegular {
                x: 30
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 60
                text: qsTr("Select a serial number that matches the serial number found on the microphone")
            }
        }
        ListViewSerialNumber {
            objectName: "serial_number_list"
            anchors.top: serial_heading.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            current_screen: view.current_screen
        }
    }

    Rectangle {
        id: footer
        objectName: "microphone_footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: view.needs_file ? 90 : Style.dimen.rowHeight
        color: Style.color.secondaryBackground

        TextRegular {
            id: footer_hint
            x: 30
            y: 8
            width: parent.width - 60
            visible: view.needs_file
            font.pixelSize: Style.dimen.smallFont
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            text: qsTr("If QOR does not display the serial number of your QOR compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).").arg("*.cal")
        }
        Row {
            x: 30
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            spacing: 10
            height: 40
            visible: view.needs_file

            TextFieldRegular {
                id: serial_field
                objectName: "serial_number_field"
                width: 220
                height: 40
                placeholderText: qsTr("Enter a 6 digit serial number")
                maximumLength: 6
                validator: RegularExpressionValidator { regularExpression: /[0-9]{6}/ }
                onAccepted: if (submit.enabled) submit.model.invoke_action()
            }
            PrimaryButton {
                id: submit
                objectName: "submit_serial_number"
                model: view.current_screen ? view.current_screen.submit_button : null
                enabled: serial_field.acceptableInput && model !== null && model.enabled
            }
            PrimaryButton {
                objectName: "browse_calibration_file"
                width: 240
                model: view.current_screen ? view.current_screen.submit_file_button : null
            }
            TextLink {
                objectName: "web_download"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Web Download")
                hover_text: qsTr("Use this link to download a calibration file if the automatic download button on this page is not working correctly.")
                function invoke() {
                    back_end_singleton.open_website(back_end_singleton.help_links.calibration_download);
                }
            }
        }
    }

    Connections {
        target: view.current_screen ? view.current_screen.submit_button : null
        function onInvoked() { view.current_screen.on_submit_serial_number(serial_field.text); }
    }
    Connections {
        target: view.current_screen ? view.current_screen.submit_file_button : null
        function onInvoked() { file_dialog.open(); }
    }

    Platform.FileDialog {
        id: file_dialog
        objectName: "calibration_file_dialog"
        title: qsTr("Please choose a calibration file to open")
        fileMode: Platform.FileDialog.OpenFile
        nameFilters: [qsTr("Calibration files %1").arg("(*.cal)")]
        onAccepted: view.current_screen.go_to_open_calibration_file(file)
    }
}
