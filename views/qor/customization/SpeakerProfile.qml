import QtQuick 2.15

// The speaker profiles: each one switched on or off, named and given its measurement set.
SettingsStep {
    objectName: "speaker_profiles_view"
    file_name: "qor/customization/SpeakerProfile.qml"
    current_screen: controller.speaker_profiles_screen
    title: qsTr("Speaker Profile")
    room_panels: false
}
