import QtQuick 2.15

// One profile's reference level and speaker levels, a chart per speaker.
SettingsStep {
    objectName: "levels_view"
    file_name: "qor/customization/Levels.qml"
    current_screen: controller.levels_screen
    title: qsTr("Levels")
    room_panels: false
}
