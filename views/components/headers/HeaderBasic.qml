import QtQuick 2.15
import com.back_end_uri 1.0
import "../../../style"
import "../../widgets"
import "../../widgets/text"

// The plain header: the logo, the view's title and Help.
Rectangle {
    id: basic
    objectName: "header_basic"
    property string title
    property var help_target: null
    // Where the view has nothing to explain yet: the launch view and the discovery steps.
    readonly property bool help_shown: {
        var app = back_end_singleton.current_state;
        if (app === APP_STATE.LAUNCH) {
            return false;
        }
        if (app === APP_STATE.RUN_QOR) {
            var step = back_end_singleton.run_qor_state;
            return step !== RUN_QOR_STATE.DISCOVERY && step !== RUN_QOR_STATE.RECONNECTING_TO;
        }
        if (app === APP_STATE.QUICK_MEASURE) {
            return back_end_singleton.quick_measure_state !== QUICK_MEASURE_STATE.DISCOVERY;
        }
        if (app === APP_STATE.RESET_EQUALIZATION) {
            return back_end_singleton.reset_equalization_state !== RESET_EQUALIZATION_STATE.DISCOVERY;
        }
        return true;
    }

    height: 70
    color: Style.color.tertiaryBackground

    HeaderLogo {
        id: logo
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: divider.top
        focus: enabled
        KeyNavigation.right: help_button.visible ? help_button : null
    }
    TextLight {
        objectName: "header_title"
        anchors.left: logo.right
        anchors.right: parent.right
        anchors.rightMargin: logo.width
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        font.pixelSize: Style.dimen.largeFont
        text: basic.title
    }
    HeaderHelpButton {
        id: help_button
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: divider.top
        height: parent.height - divider.height
        visible: basic.help_shown
        focus: !logo.enabled && visible
        target: basic.help_target
        KeyNavigation.left: logo.enabled ? logo : null
    }
    Rectangle {
        id: divider
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Style.color.secondaryBackground
    }
}
