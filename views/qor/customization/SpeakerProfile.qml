import QtQuick 2.15
import "../../components"
import "../../components/grid"

PlaceholderView {
    file_name: "qor/customization/SpeakerProfile.qml"
    step_name: "SPEAKER_PROFILES"
    current_screen: controller.speaker_profiles_screen
    GraphSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.speaker_profiles_screen ? controller.speaker_profiles_screen.settings : null
    }
}
