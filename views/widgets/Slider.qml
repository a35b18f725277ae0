import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import com.back_end_uri 1.0
import "../../style"

// A slider with minus and plus buttons over the modelData of its surroundings (a slider row or a
// string-list slider row). The row owns the value: each side is written only when it differs.
Item {
    id: slider_row
    readonly property var row: modelData
    readonly property bool by_index: row ? row.type === PI_TYPE.STRING_LIST_SLIDER : false
    readonly property real row_value: row ? (by_index ? row.index : row.value) : 0

    implicitWidth: 300
    implicitHeight: 40
    enabled: row ? row.enabled : false

    function write_back(v) {
        if (!row) {
            return;
        }
        if (by_index) {
            if (row.index !== v) row.index = v;
        } else if (row.value !== v) {
            row.value = v;
        }
    }
    onRow_valueChanged: if (slider.value !== row_value) slider.value = row_value

    component RoundButton: Rectangle {
        id: round
        property bool plus: false
        property Item target
        readonly property bool highlighted: activeFocus || round_area.containsMouse
        width: 30
        height: 30
        radius: 15
        activeFocusOnTab: true
        color: Style.color.secondaryBackground
        function step() {
            if (plus) target.increase(); else target.decrease();
        }
        Keys.onPressed: {
            if (round.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                                  || event.key === Qt.Key_Enter)) {
                event.accepted = true;
                round.step();
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.5
            height: parent.height * (round.highlighted ? 0.08 : 0.05)
            color: Style.color.primaryText
        }
        Rectangle {
            anchors.centerIn: parent
            visible: round.plus
            width: parent.height * (round.highlighted ? 0.08 : 0.05)
            height: parent.height * 0.5
            color: Style.color.primaryText
        }
        MouseArea {
            id: round_area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: round.step()
        }
    }

    RoundButton {
        id: minus_button
        objectName: "slider_minus"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        target: slider
    }
    Controls.Slider {
        id: slider
        objectName: "slider"
        anchors.left: minus_button.right
        anchors.right: plus_button.left
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        from: slider_row.row ? slider_row.row.min : 0
        to: slider_row.row ? slider_row.row.max : 1
        stepSize: slider_row.row ? slider_row.row.step : 1
        snapMode: Controls.Slider.SnapAlways
        wheelEnabled: true
        hoverEnabled: true
        Component.onCompleted: value = slider_row.row_value
        onValueChanged: slider_row.write_back(value)

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 3
            radius: 1
            color: slider.enabled ? "lightgrey" : "grey"
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 1
                color: slider.enabled ? Style.color.highlight_hovered : Style.color.secondaryBackground
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 30
            height: 30
            radius: 15
            color: slider.pressed ? "white" : Style.color.tertiaryBackground
            border.color: (slider.activeFocus || slider.hovered) ? Style.color.highlight_hovered : "#bdbebf"
        }
    }
    RoundButton {
        id: plus_button
        objectName: "slider_plus"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        plus: true
        target: slider
    }
}
