import QtQuick 2.15

// Per speaker profile, the speaker groups that take part, each profile's room beside its switches.
SettingsStep {
    objectName: "speaker_enables_view"
    file_name: "qor/customization/SpeakerEnables.qml"
    current_screen: controller.speaker_enables_screen
    title: qsTr("Speaker Selection")
    room_panels: true
}
