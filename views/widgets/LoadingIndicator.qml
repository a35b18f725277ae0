import QtQuick 2.15

// A turning ring: one half in `color`, the other half faint.
Canvas {
    id: indicator
    property color color: "#F5F5F5"
    width: 40
    height: 40
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        var ctx = getContext("2d");
        ctx.reset();
        var line = height * 0.15;
        var radius = height / 2 - (line - 2);
        ctx.lineWidth = line;
        ctx.strokeStyle = Qt.rgba(indicator.color.r, indicator.color.g, indicator.color.b, 0.1);
        ctx.beginPath();
        ctx.arc(width / 2, height / 2, radius, Math.PI, 2 * Math.PI);
        ctx.stroke();
        ctx.strokeStyle = indicator.color;
        ctx.beginPath();
        ctx.arc(width / 2, height / 2, radius, 0, Math.PI);
        ctx.stroke();
    }
    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1500
        loops: Animation.Infinite
        // Only while the ring itself is seen: a hidden ring that turns still has the window
        // redraw every frame (every button holds one).
        running: indicator.visible
    }
}
