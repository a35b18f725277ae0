import QtQuick 2.15
import "../../widgets"

// The settings cards of a step in a grid whose cells the back-end's grid zoom widens; each
// card is drawn by `card_file`, a card view beside this file.
FocusScope {
    id: settings_grid
    property var settingsModel
    property string card_file: "GraphSettingsComponent.qml"

    function zoom_in() { back_end_singleton.increase_grid_zoom(); }
    function zoom_out() { back_end_singleton.decrease_grid_zoom(); }

    Keys.onPressed: {
        if (event.key === Qt.Key_Plus) {
            event.accepted = true;
            zoom_in();
        } else if (event.key === Qt.Key_Minus) {
            event.accepted = true;
            zoom_out();
        }
    }

    CustomGridView {
        id: grid
        objectName: "settings_grid"
        anchors.fill: parent
        model: settings_grid.settingsModel
        component_path: Qt.resolvedUrl(settings_grid.card_file)
        cell_width: 650 * back_end_singleton.grid_zoom / 100
        on_tab_scroll_to_postion: true
        grid_padding: 30
        grid_spacing: 20
        focus: true
    }
    ZoomButton {
        id: zoom_in_button
        objectName: "grid_zoom_in"
        state: "zoom_in"
        anchors.top: parent.top
        anchors.topMargin: 5
        anchors.right: parent.right
        anchors.rightMargin: 25
        function invoke() { settings_grid.zoom_in(); }
    }
    ZoomButton {
        objectName: "grid_zoom_out"
        state: "zoom_out"
        anchors.top: parent.top
        anchors.topMargin: 5
        anchors.right: zoom_in_button.left
        anchors.rightMargin: 5
        function invoke() { settings_grid.zoom_out(); }
    }
}
