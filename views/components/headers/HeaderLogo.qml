import QtQuick 2.15
import com.back_end_uri 1.0
import "../../../style"
import "../../widgets"

// The product logo at the header's left: it closes the open document, except on the launch view,
// where there is none to close.
FocusScope {
    id: logo
    objectName: "header_logo"
    readonly property bool highlighted: activeFocus || area.containsMouse
    width: 170
    height: parent ? parent.height : 70
    activeFocusOnTab: enabled
    enabled: back_end_singleton.current_state !== APP_STATE.LAUNCH

    function invoke() {
        back_end_singleton.go_to_close_qor_file();
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true;
            logo.invoke();
        }
    }

    SvgImage {
        objectName: "header_logo_image"
        width: logo.width * 0.9
        height: logo.height * (logo.highlighted ? 0.47 : 0.45)
        source: "qrc:/imgs/logo.svg"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: logo.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: logo.invoke()
    }
}
