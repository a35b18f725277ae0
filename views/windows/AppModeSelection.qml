import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import com.back_end_uri 1.0
import "../../style"
import "../widgets"
import "../widgets/text"

// The mode window of the first launch: shown while the back-end is in mode selection. Closing it
// without a choice ends the program, and the next start is a first launch again.
ApplicationWindow {
    id: mode_window
    objectName: "mode_window"
    readonly property QAPP_MODE_SELECTION_SCREEN screen: back_end_singleton.app_mode_selection_screen

    // All but the text between the title and the buttons, which scrolls on a screen too low for
    // the whole window.
    readonly property real fixed_height: title_text.y + title_text.height + 10 + 10 + buttons.height + 10

    title: qsTr("QOR Talvane")
    width: 600
    minimumWidth: width
    maximumWidth: width
    height: Style.fittedHeight(fixed_height + 350, Screen)
    minimumHeight: height
    maximumHeight: height
    visible: back_end_singleton.current_state === APP_STATE.APP_MODE_SELECTION
    color: Style.color.background

    FocusScope {
        id: content
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: mode_window.close()

        Item {
            id: logo
            objectName: "mode_logo"
            y: 10
            width: mode_window.width
            height: 70
            SvgImage {
                width: 210
                height: logo.height
                source: "qrc:/imgs/logo.svg"
            }
        }
        HorizontalDivider {
            id: divider
            y: logo.y + logo.height + 20
        }
        TextBold {
            id: title_text
            objectName: "mode_title"
            x: 10
            y: divider.y + divider.height + 20
            font.pixelSize: Style.dimen.largeFont
            text: qsTr("Welcome to QOR Talvane")
        }
        Flickable {
            id: body_view
            objectName: "mode_text_view"
            x: 10
            y: title_text.y + title_text.height + 10
            width: mode_window.width - 20
            height: Math.max(0, mode_window.height - mode_window.fixed_height)
            contentHeight: body.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: body_view.contentHeight > body_view.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            TextRegular {
                id: body
                objectName: "mode_text"
                width: body_view.width - 10
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                textFormat: Text.RichText
                text: qsTr("Verrin Room Correction (QOR™) is a proprietary digital signal processing system that allows you to quickly and accurately optimize the performance of your audio equipment to better suit the unique parameters of your room. By listening to your room’s acoustic signature, QOR can tune your equipment to correct for the performance-robbing effects (reflections, resonances, standing waves, etc.) of the various surfaces and other obstacles in your room.")
                      + "<br><br><b>" + qsTr("Please choose a mode:") + "</b><br><br>"
                      + qsTr("Auto Mode makes QOR simple, freeing you from complex settings or adjustments.")
                      + "<br><br>"
                      + qsTr("Professional Mode gives you full control over QOR. You can set levels and crossover points, adjust low-pass and maximum correction frequencies, configure and name multiple speaker profiles, and more.")
            }
        }

        Item {
            id: buttons
            x: 10
            y: body_view.y + body_view.height + 10
            width: mode_window.width - 20
            height: 40

            PrimaryButton {
                id: wizard
                objectName: "mode_wizard"
                anchors.left: parent.left
                width: (mode_window.width - 30) / 2
                focus: true
                model: QtObject {
                    readonly property var button: mode_window.screen.wizard_button
                    property bool enabled: button.enabled
                    property bool visible: button.visible
                    property bool loading: button.loading
                    property string text: button.text
                    function invoke_action() { mode_window.screen.on_app_mode_selected(true); }
                }
            }
            PrimaryButton {
                objectName: "mode_professional"
                anchors.right: parent.right
                width: (mode_window.width - 30) / 2
                model: QtObject {
                    readonly property var button: mode_window.screen.professional_button
                    property bool enabled: button.enabled
                    property bool visible: button.visible
                    property bool loading: button.loading
                    property string text: button.text
                    function invoke_action() { mode_window.screen.on_app_mode_selected(false); }
                }
            }
        }
    }
}
