import QtQuick 2.15
import "../components"

PlaceholderView {
    file_name: "quick_measure/QuickMeasure.qml"
    step_name: "QUICK_MEASURE"
    current_screen: controller.quick_measure_screen
}
