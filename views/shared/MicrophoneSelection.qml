import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "shared/MicrophoneSelection.qml"
    step_name: "MICROPHONE_SELECTION"
    current_screen: controller.microphone_selection_screen
}
