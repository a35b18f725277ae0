import QtQuick 2.15
import "../../components"
import "../../components/grid"

PlaceholderView {
    file_name: "qor/customization/SpeakerEnables.qml"
    step_name: "SPEAKER_ENABLES"
    current_screen: controller.speaker_enables_screen
    Room3DSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.speaker_enables_screen ? controller.speaker_enables_screen.settings : null
    }
}
