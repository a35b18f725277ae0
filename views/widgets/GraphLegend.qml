import QtQuick 2.15
import "../../style"
import "text"

// The legend of a chart: a coloured dot and the text of every plot, in a row that can be
// flicked sideways when it is wider than the legend.
Item {
    id: legend
    property var legend_model
    property color background_color: Style.color.background
    readonly property bool scrollable: row_flick.contentWidth > legend.width - 20

    height: 40
    width: parent ? parent.width : 0

    Flickable {
        id: row_flick
        objectName: "legend_flick"
        anchors.fill: parent
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        interactive: legend.scrollable
        contentWidth: entries.width
        contentHeight: height
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: entries
            spacing: 10
            height: parent.height
            Repeater {
                model: legend.legend_model ? legend.legend_model.names : []
                Item {
                    objectName: "legend_entry_" + index
                    height: entries.height
                    width: dot.width + 5 + label.implicitWidth + 35
                    Rectangle {
                        id: dot
                        x: 5
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        radius: 10
                        color: legend.legend_model.colors[index]
                    }
                    TextRegular {
                        id: label
                        objectName: "legend_label"
                        anchors.left: dot.right
                        anchors.leftMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        color: Style.color.secondaryText
                        font.pixelSize: Style.dimen.smallFont
                    }
                }
            }
        }
    }

    Repeater {
        model: 2
        Rectangle {
            id: caret
            readonly property bool to_left: index === 0
            readonly property bool highlighted: activeFocus || caret_area.containsMouse
            objectName: to_left ? "legend_caret_left" : "legend_caret_right"
            visible: legend.scrollable
            width: legend.height / 2
            height: legend.height
            anchors.left: to_left ? legend.left : undefined
            anchors.right: to_left ? undefined : legend.right
            color: legend.background_color
            activeFocusOnTab: visible
            function invoke() {
                row_flick.flick(to_left ? 1000 : -1000, 0);
            }
            Keys.onPressed: {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true;
                    caret.invoke();
                }
            }
            Canvas {
                id: arrow
                anchors.fill: parent
                property color stroke: caret.highlighted ? Style.color.highlight_hovered : Style.color.secondaryText
                onStrokeChanged: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    var ctx = getContext("2d");
                    ctx.reset();
                    ctx.lineWidth = height * 0.05;
                    ctx.strokeStyle = stroke;
                    var left = width * 0.3, right = width * 0.7, top = height * 0.3, bottom = height * 0.7;
                    ctx.beginPath();
                    if (caret.to_left) {
                        ctx.moveTo(right, top);
                        ctx.lineTo(left, height / 2);
                        ctx.lineTo(right, bottom);
                    } else {
                        ctx.moveTo(left, top);
                        ctx.lineTo(right, height / 2);
                        ctx.lineTo(left, bottom);
                    }
                    ctx.stroke();
                }
            }
            MouseArea {
                id: caret_area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: caret.invoke()
            }
        }
    }
}
