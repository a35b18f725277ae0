import QtQuick 2.15
import "../../../style"
import "../../widgets/text"

// A label and a text field that writes every different text to the row.
FocusScope {
    id: row
    property string placeholder: modelData.placeholder
    property int max_length: modelData.max_length
    readonly property bool hot: field.activeFocus || area.containsMouse

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: modelData.enabled
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: field.forceActiveFocus()
    }
    RowLabel {
        id: label
        width: row.width * 0.52 - 20
        hot: row.hot
        text: modelData.label
    }
    TextFieldRegular {
        id: field
        objectName: "row_text_field"
        focus: true
        anchors.left: label.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        text: modelData.value
        placeholderText: row.placeholder
        maximumLength: row.max_length
        readOnly: !modelData.enabled
        font.pixelSize: Style.dimen.mediumFont + (row.hot ? 1 : 0)
        onTextChanged: if (text !== modelData.value) modelData.value = text
    }
}
