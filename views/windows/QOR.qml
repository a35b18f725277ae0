import QtQuick 2.11
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import com.back_end_uri 1.0
import "../../style"
import "../widgets"

// The one window in which every mode is shown. It keeps no state of its own: what it shows
// follows the back-end.
ApplicationWindow {
    id: main_window
    objectName: "main_window"
    // Hidden while the mode is being chosen (the mode window is shown then) and before any state;
    // the back-end does not announce CLOSING, so the window stays while it closes.
    readonly property bool shown: {
        switch (back_end_singleton.current_state) {
        case APP_STATE.RUN_QOR:
        case APP_STATE.QUICK_MEASURE:
        case APP_STATE.RESET_EQUALIZATION:
        case APP_STATE.LAUNCH:
        case APP_STATE.DEVELOPER:
        case APP_STATE.FIRMWARE_UPDATE:
        case APP_STATE.PAIRING_TOOL:
        case APP_STATE.DATA_TERMINAL:
            return true;
        default:
            return false;
        }
    }
    readonly property bool background_shown: back_end_singleton.current_state === APP_STATE.LAUNCH
                                             || back_end_singleton.current_state === APP_STATE.RESET_EQUALIZATION

    title: qsTr("QOR Talvane") + back_end_singleton.formatted_file_path
    minimumWidth: Style.dimen.minimumWindowWidth
    minimumHeight: Style.dimen.minimumWindowHeight
    width: Style.dimen.defaultWindowWidth
    height: Style.dimen.defaultWindowHeight
    visible: shown
    onVisibleChanged: {
        if (visible) {
            visibility = Window.Maximized;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.color.background
    }

    Image {
        objectName: "main_background"
        anchors.fill: parent
        source: "../../imgs/backgrounds/welcome.png"
        fillMode: Image.PreserveAspectCrop
        clip: true
        visible: main_window.background_shown
    }

    FocusScope {
        anchors.fill: parent
        focus: true

        FocusScope {
            id: mode_views
            objectName: "mode_views"
            anchors.fill: parent
            focus: true
        }

        Prompt {
            objectName: "main_prompt"
            z: 5
            model: back_end_singleton.prompt
        }

        About {
        }

        Preferences {
        }
    }
}
