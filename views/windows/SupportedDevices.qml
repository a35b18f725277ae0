import QtQuick 2.15
import com.back_end_uri 1.0
import "../widgets"
import "../widgets/text"
import "../components/list"
import "../../style"

// The Help menu's list of the models the application corrects, one brand at a time.
WindowPopup {
    id: supported_devices
    objectName: "supported_devices_window"
    property var window_model: back_end_singleton.window_controller.window_supported_devices
    // Kept while the window is closed, like the list.
    property int brand_selector: BRAND.ALL

    width: 500
    height: Style.dimen.minimumWindowHeight
    padding: 0
    visible: window_model.shown
    onVisibleChanged: {
        if (!visible && window_model.shown) {
            window_model.shown = false;
        }
    }
    onOpened: verrin_logo.forceActiveFocus()

    function choose(brand) {
        brand_selector = brand;
        window_model.select_brand(brand);
    }

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: supported_devices.close()

        Item {
            id: header
            width: parent.width
            height: 60
            TextLight {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Supported Devices")
                font.pixelSize: Style.dimen.largeFont
            }
            HorizontalDivider {
                anchors.bottom: parent.bottom
            }
        }

        FocusScope {
            id: brand_row
            anchors.top: header.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: logos.width
            height: 100
            activeFocusOnTab: true
            Row {
                id: logos
                height: parent.height
                spacing: 40
                ImageButton {
                    id: verrin_logo
                    objectName: "brand_verrin"
                    focus: true
                    activeFocusOnTab: false
                    img_src: "qrc:/imgs/brands/verrin.svg"
                    state: supported_devices.brand_selector === BRAND.VERRIN ? "selected" : "unselected"
                    KeyNavigation.right: selcourt_logo
                    function invoke() { supported_devices.choose(BRAND.VERRIN); }
                }
                ImageButton {
                    id: selcourt_logo
                    objectName: "brand_selcourt"
                    activeFocusOnTab: false
                    img_src: "qrc:/imgs/brands/selcourt.svg"
                    state: supported_devices.brand_selector === BRAND.SELCOURT ? "selected" : "unselected"
                    KeyNavigation.left: verrin_logo
                    KeyNavigation.right: holmund_logo
                    function invoke() { supported_devices.choose(BRAND.SELCOURT); }
                }
                ImageButton {
                    id: holmund_logo
                    objectName: "brand_holmund"
                    activeFocusOnTab: false
                    img_src: "qrc:/imgs/brands/holmund.svg"
                    state: supported_devices.brand_selector === BRAND.HOLMUND ? "selected" : "unselected"
                    KeyNavigation.left: selcourt_logo
                    function invoke() { supported_devices.choose(BRAND.HOLMUND); }
                }
            }
        }

        ListViewSupportedDevices {
            id: device_list
            objectName: "supported_devices_list"
            anchors.top: brand_row.bottom
            anchors.bottom: close_button.top
            anchors.bottomMargin: 10
            width: parent.width
            model: supported_devices.window_model.devices
        }

        WindowPopupCloseButton {
            id: close_button
            objectName: "supported_devices_close"
            close_target: supported_devices
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
        }
    }
}
