import QtQuick 2.11
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import Qt.labs.platform 1.1 as Platform
import com.back_end_uri 1.0
import "../../style"
import "../widgets"

// The one window in which every mode is shown. It keeps no state of its own: what it shows, which
// menu items are enabled and which view each mode's loader holds all follow the back-end.
ApplicationWindow {
    id: main_window
    objectName: "main_window"

    title: qsTr("QOR Talvane") + back_end_singleton.formatted_file_path
    minimumWidth: Style.dimen.minimumWindowWidth
    minimumHeight: Style.dimen.minimumWindowHeight
    // No larger than the screen it opens on, for a window manager that does not maximise it.
    width: Style.fittedWidth(Style.dimen.defaultWindowWidth, Screen, minimumWidth)
    height: Style.fittedHeight(Style.dimen.defaultWindowHeight, Screen, minimumHeight)
    // Shown maximised; binding the visibility as well would conflict with the visible flag.
    visible: back_end_singleton.window_shown
    onVisibleChanged: {
        if (visible) {
            visibility = Window.Maximized;
        }
    }

    // The window closes only when the back-end agrees; otherwise it has asked whether to save.
    onClosing: close.accepted = back_end_singleton.go_to_quit()

    // In the window, since Linux desktops have no global menu bar to take it.
    menuBar: MenuBar {
        objectName: "menu_bar"
        // A menu may carry "shown"; the Tools menu leaves the bar outside the launch screen.
        delegate: MenuBarItem {
            visible: menu ? (menu.shown === undefined || menu.shown) : true
            width: visible ? implicitWidth : 0
        }

        Menu {
            objectName: "menu_qor"
            title: qsTr("QOR")
            Action {
                objectName: "item_about"
                text: qsTr("About")
                shortcut: StandardKey.HelpContents
                onTriggered: back_end_singleton.window_controller.show_about_window = true
            }
            Action {
                objectName: "item_preferences"
                text: qsTr("Preferences")
                shortcut: StandardKey.Preferences
                onTriggered: back_end_singleton.window_controller.show_preferences = true
            }
            Action {
                objectName: "item_check_for_updates"
                text: qsTr("Check for Updates")
                onTriggered: back_end_singleton.check_for_updates()
            }
            Action {
                objectName: "item_home"
                text: qsTr("Home")
                shortcut: StandardKey.Back
                onTriggered: back_end_singleton.go_to_close_qor_file()
            }
            Action {
                objectName: "item_quit"
                text: qsTr("Quit")
                shortcut: StandardKey.Quit
                onTriggered: main_window.close()
            }
        }
        Menu {
            objectName: "menu_file"
            title: qsTr("File")
            Action {
                objectName: "item_open"
                text: qsTr("Open")
                shortcut: StandardKey.Open
                enabled: back_end_singleton.menu_open_enabled
                onTriggered: open_dialog.open()
            }
            Action {
                objectName: "item_save"
                text: qsTr("Save")
                shortcut: StandardKey.Save
                enabled: back_end_singleton.menu_save_enabled
                onTriggered: back_end_singleton.go_to_save()
            }
            Action {
                objectName: "item_save_as"
                text: qsTr("Save As")
                shortcut: StandardKey.SaveAs
                enabled: back_end_singleton.menu_save_enabled
                onTriggered: back_end_singleton.go_to_save_as_window()
            }
            Action {
                objectName: "item_close"
                text: qsTr("Close")
                shortcut: StandardKey.Close
                enabled: back_end_singleton.menu_close_enabled
                onTriggered: back_end_singleton.go_to_close_qor_file()
            }
        }
        Menu {
            objectName: "menu_tools"
            readonly property bool shown: back_end_singleton.menu_tools_shown
            title: qsTr("Tools")
            Action {
                objectName: "item_data_terminal"
                text: qsTr("Data Terminal")
                enabled: back_end_singleton.menu_tools_shown
                onTriggered: back_end_singleton.go_to_data_terminal()
            }
        }
        Menu {
            objectName: "menu_help"
            title: qsTr("Help")
            Action {
                objectName: "item_supported_devices"
                text: qsTr("Supported Devices")
                onTriggered: back_end_singleton.window_controller.window_supported_devices.shown = true
            }
            Action {
                objectName: "item_website"
                text: qsTr("Website")
                onTriggered: back_end_singleton.open_website(back_end_singleton.help_links.website)
            }
            Action {
                objectName: "item_product_support"
                text: qsTr("Product Support")
                onTriggered: back_end_singleton.open_website(back_end_singleton.help_links.product_support)
            }
            Action {
                objectName: "item_send_feedback"
                text: qsTr("Send Feedback")
                onTriggered: back_end_singleton.open_website(back_end_singleton.help_links.send_feedback)
            }
            Action {
                objectName: "item_social_media"
                text: qsTr("Social Media")
                onTriggered: back_end_singleton.open_website(back_end_singleton.help_links.social_media)
            }
        }
    }

    // Opened and closed by the back-end; on acceptance its command runs before the folder is kept.
    Platform.FileDialog {
        id: save_as_dialog
        objectName: "save_as_dialog"
        title: qsTr("Please choose a directory to save to")
        fileMode: Platform.FileDialog.SaveFile
        folder: back_end_singleton.last_used_file_path
        nameFilters: [qsTr("QOR3 files %1").arg("(*.qor3)")]
        defaultSuffix: "qor3"
        visible: back_end_singleton.save_as_dialog_shown
        onAccepted: {
            back_end_singleton.go_to_save_as(file);
            back_end_singleton.last_used_file_path = folder;
        }
        onRejected: back_end_singleton.save_as_dismissed()
    }

    Platform.FileDialog {
        id: open_dialog
        objectName: "open_dialog"
        title: qsTr("Please choose a file to open")
        fileMode: Platform.FileDialog.OpenFile
        folder: back_end_singleton.last_used_file_path
        nameFilters: [qsTr("QOR3 files %1").arg("(*.qor3)")]
        onAccepted: {
            back_end_singleton.go_to_open_file(file);
            back_end_singleton.last_used_file_path = folder;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.color.background
    }

    // Loaded only while shown, and kept in no cache: the full-screen picture and its texture
    // hold some 25 MB, which the screens without it give back.
    Image {
        objectName: "main_background"
        anchors.fill: parent
        source: back_end_singleton.background_shown ? "../../imgs/backgrounds/welcome.png" : ""
        cache: false
        fillMode: Image.PreserveAspectCrop
        clip: true
        visible: back_end_singleton.background_shown
    }

    FocusScope {
        anchors.fill: parent
        focus: true

        FocusScope {
            id: mode_views
            objectName: "mode_views"
            anchors.fill: parent
            focus: true

            // Each loader holds its mode's view only while the mode is shown; a view reads its
            // screens from the loader's `controller`.
            ModeLoader {
                objectName: "launch_loader"
                mode: APP_STATE.LAUNCH
                source: back_end_singleton.launch_view
            }
            ModeLoader {
                objectName: "reset_eq_loader"
                mode: APP_STATE.RESET_EQUALIZATION
                controller: back_end_singleton.reset_equalization_controller
                source: back_end_singleton.reset_equalization_view
            }
            ModeLoader {
                objectName: "quick_measure_loader"
                mode: APP_STATE.QUICK_MEASURE
                controller: back_end_singleton.run_quick_measure_controller
                source: back_end_singleton.quick_measure_view
            }
            ModeLoader {
                objectName: "run_qor_loader"
                mode: APP_STATE.RUN_QOR
                controller: back_end_singleton.run_qor_controller
                source: back_end_singleton.run_qor_view
            }
            ModeLoader {
                objectName: "firmware_update_loader"
                mode: APP_STATE.FIRMWARE_UPDATE
                controller: back_end_singleton.firmware_update_controller
                source: back_end_singleton.firmware_update_view
            }
            ModeLoader {
                objectName: "pairing_tool_loader"
                mode: APP_STATE.PAIRING_TOOL
                controller: back_end_singleton.pairing_tool_controller
                source: back_end_singleton.pairing_tool_view
            }
            ModeLoader {
                objectName: "data_terminal_loader"
                mode: APP_STATE.DATA_TERMINAL
                controller: back_end_singleton.data_terminal_controller
                source: back_end_singleton.data_terminal_view
            }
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

        SupportedDevices {
        }
    }
}
