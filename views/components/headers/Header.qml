import QtQuick 2.15
import com.back_end_uri 1.0
import "../../../style"

// The header every view puts at its top:
//
//     Header { id: header; title: qsTr("Connecting") }
//
// It is as wide as its parent (unless anchored otherwise) and as high as the bar it shows: the
// step bar in the professional mode's wizard, the plain bar everywhere else. Help asks the view's
// `current_screen` (a property every view declares) for its help, or `help_screen` when set.
FocusScope {
    id: header
    objectName: "header"
    property string title
    property var help_screen: typeof current_screen !== "undefined" ? current_screen : null
    readonly property bool advanced: !back_end_singleton.is_wizard_mode()
                                     && back_end_singleton.current_state === APP_STATE.RUN_QOR
                                     && back_end_singleton.run_qor_state !== RUN_QOR_STATE.DISCOVERY
                                     && back_end_singleton.run_qor_state !== RUN_QOR_STATE.RECONNECTING_TO

    width: parent ? parent.width : 0
    height: bar.item ? bar.item.height : 0

    Loader {
        id: bar
        width: parent.width
        focus: true
        sourceComponent: header.advanced ? advanced_bar : basic_bar
    }
    Component {
        id: basic_bar
        HeaderBasic {
            title: header.title
            help_target: header.help_screen
        }
    }
    Component {
        id: advanced_bar
        HeaderAdvanced {
            help_target: header.help_screen
        }
    }
}
