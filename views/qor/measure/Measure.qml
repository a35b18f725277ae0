import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/measure/Measure.qml"
    step_name: "MEASUREMENT"
    current_screen: controller.measurement_screen
}
