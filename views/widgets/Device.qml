import QtQuick 2.15
import "../../style"

// A device's picture in a circle, with a turning ring while show_loading is true.
Rectangle {
    id: device_view
    property var device
    property bool show_loading: false
    readonly property string model_name: device && device.model_name ? device.model_name : ""
    readonly property string picture: model_name === ""
                                      ? "device_default.png"
                                      : "device_" + model_name.toLowerCase().replace(/ /g, "_") + ".png"

    width: 120
    height: width
    radius: width / 2
    color: Style.color.tertiaryBackground

    Image {
        objectName: "device_picture"
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: parent.height * 0.8
        fillMode: Image.PreserveAspectFit
        source: "qrc:/imgs/devices/" + device_view.picture
    }
    Canvas {
        id: ring
        anchors.fill: parent
        visible: device_view.show_loading
        onWidthChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d");
            ctx.reset();
            var line = height * 0.04;
            var radius = height / 2 - line / 2;
            ctx.lineWidth = line;
            ctx.strokeStyle = Qt.rgba(0x9c / 255, 0xc4 / 255, 1, 0.1);
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, radius, Math.PI, 2 * Math.PI);
            ctx.stroke();
            ctx.strokeStyle = "#9cc4ff";
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, radius, 0, Math.PI);
            ctx.stroke();
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1500
            loops: Animation.Infinite
            running: ring.visible
        }
    }
}
