import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/customization/SpeakerEnables.qml"
    step_name: "SPEAKER_ENABLES"
    current_screen: controller.speaker_enables_screen
}
