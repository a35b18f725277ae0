import QtQuick 2.15
import com.back_end_uri 1.0
import "../../../style"
import "../../widgets/text"

// The step bar's top row: the logo, the four main steps and Help.
FocusScope {
    id: main_row
    objectName: "header_main"
    property var model: null
    property var help_target: null
    readonly property bool shown: back_end_singleton.run_qor_state !== RUN_QOR_STATE.CALCULATING
                                  && back_end_singleton.run_qor_state !== RUN_QOR_STATE.CONNECTING
    readonly property var widths: [190, 195, 220, 220]

    visible: shown
    height: shown ? 70 : 0
    width: parent ? parent.width : 0

    function state_of(element) {
        if (!element) {
            return "unavailable";
        }
        return element.active ? "active" : (element.completed ? "completed" : "unavailable");
    }

    Row {
        id: elements_row
        height: parent.height
        HeaderLogo {
            id: logo
            focus: true
            KeyNavigation.right: steps.itemAt(0)
        }
        Repeater {
            id: steps
            model: 4
            HeaderElementNumberedText {
                objectName: "header_main_" + index
                readonly property var element: main_row.model && main_row.model.main_header.length > index
                                               ? main_row.model.main_header[index] : null
                number: index + 1
                width: main_row.widths[index]
                label_text: element ? element.text : ""
                state: main_row.state_of(element)
                label_offset: optional.visible ? -6 : 0
                KeyNavigation.left: index === 0 ? logo : steps.itemAt(index - 1)
                KeyNavigation.right: index === 3 ? (help_button.visible ? help_button : null) : steps.itemAt(index + 1)
                function invoke() {
                    if (element) {
                        element.invoke_action();
                    }
                }
                // Not translated: it marks the step that a user may pass by.
                TextLight {
                    id: optional
                    objectName: "header_optional"
                    visible: index === 2 && Qt.locale().name.indexOf("en") === 0
                    x: 105
                    y: 38
                    text: "(optional)"
                    font.pixelSize: Style.dimen.smallFont
                    color: Style.color.secondaryText
                }
            }
        }
    }
    HeaderHelpButton {
        id: help_button
        anchors.right: parent.right
        height: main_row.height
        width: main_row.height * 0.75
        visible: main_row.width > 940
        target: main_row.help_target
        KeyNavigation.left: steps.itemAt(3)
    }
}
