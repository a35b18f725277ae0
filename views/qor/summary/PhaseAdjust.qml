import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/summary/PhaseAdjust.qml"
    step_name: "PHASE_ADJUST"
    current_screen: controller.phase_adjust_screen
}
