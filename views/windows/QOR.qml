import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: main_window
    title: "QOR Talvane"
    width: 1280
    height: 800
    visible: true
    color: "#1e2226"
}
