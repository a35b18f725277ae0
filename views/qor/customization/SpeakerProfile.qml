import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/customization/SpeakerProfile.qml"
    step_name: "SPEAKER_PROFILES"
    current_screen: controller.speaker_profiles_screen
}
