import QtQuick 2.15

// A downward chevron drawn with a line 18 % of the item's height.
Canvas {
    id: chevron
    property color color: "black"
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        var ctx = getContext("2d");
        ctx.reset();
        var line = height * 0.18;
        ctx.lineWidth = line;
        ctx.lineCap = "round";
        ctx.lineJoin = "round";
        ctx.strokeStyle = chevron.color;
        ctx.beginPath();
        ctx.moveTo(line, height * 0.3);
        ctx.lineTo(width / 2, height * 0.7);
        ctx.lineTo(width - line, height * 0.3);
        ctx.stroke();
    }
}
