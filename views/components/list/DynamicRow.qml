import QtQuick 2.15
import com.back_end_uri 1.0
import "../../../style"
import "../../widgets"

// One settings row: the view of the row's kind, over a divider.
FocusScope {
    id: dynamic_row
    width: cell_width
    height: Style.dimen.rowHeight

    function view_of(type) {
        switch (type) {
        case PI_TYPE.STATIC_TEXT: return "ListRowStaticText.qml";
        case PI_TYPE.BOOL_TYPE: return "ListRowBool.qml";
        case PI_TYPE.PILL_TYPE: return "ListRowPill.qml";
        case PI_TYPE.TEXT_BOX: return "ListRowTextBox.qml";
        case PI_TYPE.TEXT_BOX_RO: return "ListRowTextBoxRo.qml";
        case PI_TYPE.SLIDER:
        case PI_TYPE.STRING_LIST_SLIDER: return "ListRowSlider.qml";
        case PI_TYPE.STRING_LIST_SELECTOR: return "ListRowDropDown.qml";
        }
        return "";
    }

    Loader {
        id: row_view
        anchors.fill: parent
        focus: true
        source: modelData ? Qt.resolvedUrl(dynamic_row.view_of(modelData.type)) : ""
    }
    HorizontalDivider {
        anchors.bottom: parent.bottom
        height: 1
    }
}
