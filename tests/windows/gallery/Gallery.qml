import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/widgets"
import "qrc:/views/widgets/text"

// Every widget of the set over native models, for the window tests.
Window {
    id: gallery
    width: 1200
    height: 900
    visible: true
    color: Style.color.background
    property int pill_clicks: 0
    property int pill_active_clicks: 0
    property var invoked: []

    Column {
        x: 20
        y: 20
        spacing: 12
        Row {
            objectName: "buttons"
            spacing: 10
            PrimaryButton { objectName: "button_enabled"; model: continue_button }
            PrimaryButton { objectName: "button_disabled"; model: disabled_button }
            PrimaryButton { objectName: "button_loading"; model: loading_button }
            PrimaryButton { objectName: "button_counting"; model: counting_button }
        }
        Row {
            objectName: "switches"
            spacing: 10
            ToggleSwitch { objectName: "switch_on"; toggleSwitchModelData: switch_on }
            ToggleSwitch { objectName: "switch_off"; toggleSwitchModelData: switch_off }
            ToggleSwitch { objectName: "switch_disabled"; toggleSwitchModelData: switch_disabled }
        }
        Row {
            spacing: 20
            DropDown { objectName: "drop_down_long"; comboBoxModelData: long_selector }
            DropDown { objectName: "drop_down_short"; comboBoxModelData: short_selector }
        }
        Repeater {
            model: [list_slider, value_slider]
            Slider {
                objectName: index === 0 ? "list_slider" : "value_slider"
                width: 400
            }
        }
        Row {
            objectName: "pills"
            spacing: 10
            PillSelector { objectName: "pill_active"; label_text: "Levels"; state: "active"
                           function invoke() { gallery.pill_active_clicks++; } }
            PillSelector { objectName: "pill_unavailable"; label_text: "Targets"; state: "unavailable" }
            PillSelector { objectName: "pill_completed"; label_text: "Measure"; state: "completed"
                           function invoke() { gallery.pill_clicks++; } }
        }
        Row {
            objectName: "info_row"
            spacing: 10
            TextRegular { text: "Crossover"; anchors.verticalCenter: parent.verticalCenter }
            Info { objectName: "info"; tool_tip_text: "The frequency below which the subwoofer plays." }
            Info { objectName: "info_empty"; tool_tip_text: "" }
        }
        Row {
            spacing: 20
            Rectangle {
                objectName: "loading_backdrop"
                width: 60
                height: 60
                color: "#1e2226"
                LoadingIndicator { objectName: "loading"; anchors.centerIn: parent }
            }
            Device { objectName: "device_default"; width: 120 }
            Device { objectName: "device_named"; width: 120; device: demo_device; show_loading: true }
        }
        Column {
            objectName: "text_weights"
            TextLight { objectName: "text_light"; text: "Light: Room correction" }
            TextRegular { objectName: "text_regular"; text: "Regular: Room correction" }
            TextBold { objectName: "text_bold"; text: "Bold: Room correction" }
            TextHeavy { objectName: "text_heavy"; text: "Heavy: Room correction" }
        }
        Row {
            spacing: 20
            Item {
                width: 200
                height: 100
                SvgImage { objectName: "svg_kept"; width: 200; height: 100; source: "qrc:/gallery/square.svg" }
            }
            Item {
                width: 200
                height: 100
                SvgImage { objectName: "svg_stretched"; width: 200; height: 100; preserveAspect: false
                           source: "qrc:/gallery/square.svg" }
            }
        }
    }
    Row {
        objectName: "small_buttons"
        x: 700
        y: 300
        height: 40
        spacing: 10
        CaretButton { objectName: "caret"; anchors.verticalCenter: parent.verticalCenter
                      function invoke() { gallery.invoked = gallery.invoked.concat(["caret"]); } }
        ZoomButton { objectName: "zoom_in"; state: "zoom_in"; anchors.verticalCenter: parent.verticalCenter
                     function invoke() { gallery.invoked = gallery.invoked.concat(["zoom_in"]); } }
        ZoomButton { objectName: "zoom_out"; state: "zoom_out"; anchors.verticalCenter: parent.verticalCenter }
        ImageButton { objectName: "image_selected"; state: "selected"; img_src: "qrc:/imgs/help.svg"
                      function invoke() { gallery.invoked = gallery.invoked.concat(["image"]); } }
        ImageButton { objectName: "image_unselected"; state: "unselected"; img_src: "qrc:/imgs/help.svg" }
        ImageTextButton { objectName: "image_text"; title: "Help"; img_src: "qrc:/imgs/info.svg"; height: 40
                          function invoke() { gallery.invoked = gallery.invoked.concat(["image_text"]); } }
        TextLink { objectName: "link"; text: "Supported devices"; hover_text: "Every model this version can correct."
                   anchors.verticalCenter: parent.verticalCenter
                   function invoke() { gallery.invoked = gallery.invoked.concat(["link"]); } }
    }
    WindowPopup {
        id: window_popup
        objectName: "window_popup"
        width: 300
        height: 120
        WindowPopupCloseButton { objectName: "window_popup_close"; close_target: window_popup
                                 anchors.centerIn: parent }
    }
    Item {
        x: 700
        y: 20
        width: 170
        height: 10
        PopupList { objectName: "popup_list"; menu_data: menu_items }
    }
    Prompt {
        objectName: "prompt"
        model: gallery_prompt
        z: 5
    }
}
