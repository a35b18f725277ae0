import QtQuick 2.15

// One profile's room curve and each speaker group's crossover and correction limits, with their charts.
SettingsStep {
    objectName: "targets_view"
    file_name: "qor/customization/Targets.qml"
    current_screen: controller.targets_screen
    title: qsTr("Targets")
    room_panels: false
}
