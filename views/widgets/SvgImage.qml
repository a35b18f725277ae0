import QtQuick 2.15

// An SVG picture rendered at exactly the size it is shown, so that it stays sharp.
Image {
    id: svg
    property bool preserveAspect: true
    property bool has_own_size: false
    property size own_size: Qt.size(0, 0)

    asynchronous: true
    anchors.centerIn: parent
    fillMode: Image.Pad

    function remember() {
        if (!has_own_size && implicitWidth > 0 && implicitHeight > 0) {
            own_size = Qt.size(implicitWidth, implicitHeight);
            has_own_size = true;
        }
    }
    function forget() {
        has_own_size = false;
        own_size = Qt.size(0, 0);
    }
    function update_source_size() {
        if (source.toString().length <= 2 || status === Image.Null || width === 0 || height === 0 || !has_own_size) {
            return;
        }
        var s = own_size.width / own_size.height;
        var d = width / height;
        var wanted = Qt.size(width, height);
        if (preserveAspect) {
            wanted = s > d ? Qt.size(width, Math.floor(width / s)) : Qt.size(Math.floor(height * s), height);
        }
        if (sourceSize.width !== wanted.width || sourceSize.height !== wanted.height) {
            sourceSize = wanted;
        }
    }

    onImplicitWidthChanged: remember()
    onImplicitHeightChanged: remember()
    onStatusChanged: {
        if (status === Image.Error) forget();
        update_source_size();
    }
    onSourceChanged: if (source.toString() === "") forget()
    onWidthChanged: update_source_size()
    onHeightChanged: update_source_size()
    onOwn_sizeChanged: update_source_size()
    onPreserveAspectChanged: update_source_size()
}
